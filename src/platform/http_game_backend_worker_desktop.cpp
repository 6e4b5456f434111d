#include "platform/http_game_backend_worker.h"

#include <utility>

#include "platform/serial_worker.h"

struct HttpGameBackend::Worker::State {
    explicit State(GameServerSettings settings) : connection(std::move(settings)) {}

    GameServerConnection connection;
    // Last, so that it ends its thread before the connection goes.
    SerialWorker thread;
};

HttpGameBackend::Worker::Worker(GameServerSettings settings)
    : state_(std::make_unique<State>(std::move(settings))) {}

HttpGameBackend::Worker::~Worker() = default;

void HttpGameBackend::Worker::Push(Job job) {
    // The connection waits for each reply, so a call is over when its run is.
    state_->thread.Push([this, job = std::move(job)] { job(state_->connection); });
}
