#pragma once

#include <functional>
#include <memory>

#include "platform/game_server_connection.h"
#include "platform/http_game_backend.h"

// Runs the backend's calls in the order they were made, over one connection: on a thread of its own on
// the desktop, and on the page's main thread in a browser, each request fetched without waiting.
class HttpGameBackend::Worker {
public:
    // Runs a call on the connection; false when it waits for a reply still on its way (a page only), and
    // is to be run again once the reply is in (see GameServerTransport).
    using Job = std::function<bool(GameServerConnection&)>;

    explicit Worker(GameServerSettings settings);
    // Lets the calls already made finish (each within its time-outs), so no write is dropped at exit.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Push(Job job);

private:
    struct State;
    std::unique_ptr<State> state_;
};
