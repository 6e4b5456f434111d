#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <string>
#include <utility>

#include "platform/http_game_backend_worker.h"

namespace {

std::string Seconds(std::chrono::milliseconds duration) {
    const long long tenths = duration.count() / 100;
    return std::to_string(tenths / 10) + (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "") + " s";
}

}  // namespace

// The calls wait in order; the first runs, and each request of it that has no reply yet is fetched
// (asynchronously: the page's frames go on), then the call runs again with the reply handed in.
struct HttpGameBackend::Worker::State {
    explicit State(GameServerSettings settings) : connection(std::move(settings)) {}

    void RunFront() {
        GameServerTransport& transport = connection.Transport();
        while (!jobs.empty() && fetch == nullptr) {
            transport.BeginRun();
            if (!jobs.front()(connection)) {
                Fetch(*transport.Pending());
                return;
            }
            transport.EndCall();
            jobs.pop_front();
        }
    }

    void Fetch(const GameServerTransport::Request& request) {
        body = request.body;
        authorization = request.authorization;
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strcpy(attributes.requestMethod, "POST");
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        const GameServerSettings& settings = connection.Transport().Settings();
        attributes.timeoutMSecs =
            static_cast<unsigned>((settings.connectTimeout + settings.readTimeout).count());
        headers = {"Content-Type", "application/json"};
        if (!authorization.empty()) {
            headers.push_back("Authorization");
            headers.push_back(authorization.c_str());
        }
        headers.push_back(nullptr);
        attributes.requestHeaders = headers.data();
        attributes.requestData = body.data();
        attributes.requestDataSize = body.size();
        attributes.userData = this;
        attributes.onsuccess = &State::Arrived;
        attributes.onerror = &State::Arrived;
        fetch = emscripten_fetch(&attributes, request.url.c_str());
    }

    static void Arrived(emscripten_fetch_t* done) {
        auto& state = *static_cast<State*>(done->userData);
        GameServerTransport::Reply reply;
        const GameServerSettings& settings = state.connection.Transport().Settings();
        if (done->status == 0) {
            // No answer at all: refused, cut off, timed out, or a page elsewhere that the server's CORS
            // does not let in.
            reply.failure = PromiseError{
                "The game server at " + settings.url.Text() + " could not be reached: no reply within " +
                    Seconds(settings.connectTimeout + settings.readTimeout) + ", or the connection failed.",
                true};
        } else {
            reply.status = done->status;
            reply.body.assign(done->data, static_cast<std::size_t>(done->numBytes));
        }
        emscripten_fetch_close(done);
        state.fetch = nullptr;
        state.connection.Transport().AddReply(std::move(reply));
        state.RunFront();
    }

    GameServerConnection connection;
    std::deque<Job> jobs;
    emscripten_fetch_t* fetch = nullptr;
    // What the fetch on its way reads from, kept until it is done.
    std::string body;
    std::string authorization;
    std::vector<const char*> headers;
};

HttpGameBackend::Worker::Worker(GameServerSettings settings)
    : state_(std::make_unique<State>(std::move(settings))) {}

// A page goes with its fetches; one on its way is dropped, and the outbox keeps what it carried.
HttpGameBackend::Worker::~Worker() {
    if (state_->fetch != nullptr) emscripten_fetch_close(state_->fetch);
}

void HttpGameBackend::Worker::Push(Job job) {
    state_->jobs.push_back(std::move(job));
    state_->RunFront();
}
