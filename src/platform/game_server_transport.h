#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend_outcome.h"
#include "platform/game_backend.h"
#include "platform/server_url.h"

namespace httplib {
class Client;
}

struct GameServerSettings {
    ServerUrl url;
    // How long to wait for the connection, and then for each read of the reply.
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(5);
    std::chrono::milliseconds readTimeout = std::chrono::seconds(10);
};

// How a connection's requests reach the game server. On the desktop, cpp-httplib's blocking client, on
// the connection's own thread. A page cannot wait for a reply at all: there, the web backend runs a call,
// and every request the call makes whose reply has not come yet is left pending (the call then ends as if
// it had failed, and its outcome is not used); the backend fetches it, hands the reply in, and runs the
// call again from its start, each request now taking its reply in order, until one run ends with nothing
// pending. A call's steps depend only on its replies, so the last run is the call as it happened. The
// headless core under node waits for each reply as the desktop does (web/node-http.js).
class GameServerTransport {
public:
    struct Reply {
        // The transport's failure; then nothing else is set.
        std::optional<PromiseError> failure;
        int status = 0;
        std::string body;
    };

    explicit GameServerTransport(const GameServerSettings& settings);
    ~GameServerTransport();
    GameServerTransport(const GameServerTransport&) = delete;
    GameServerTransport& operator=(const GameServerTransport&) = delete;

    // POSTs the JSON `body` to `path` of the server, with `authorization` as that header unless empty.
    Reply Post(const std::string& path, const std::string& authorization, const std::string& body);
    // A request of the call's run has no reply yet (in a page only: the desktop's client waits for each).
    bool Waiting() const;
    // Each Post waits for its reply: on the desktop, and under node; never in a page.
    static bool CanWait();

#ifdef __EMSCRIPTEN__
    struct Request {
        std::string url;
        std::string authorization;
        std::string body;
    };
    // Starts a run of the call: its requests take the replies handed in, in order.
    void BeginRun() { next_ = 0; }
    // The request of this run that has no reply yet.
    const std::optional<Request>& Pending() const { return pending_; }
    void AddReply(Reply reply);
    // The call is over: the next one starts with no replies.
    void EndCall();
    const GameServerSettings& Settings() const { return settings_; }

private:
    GameServerSettings settings_;
    std::vector<Reply> replies_;
    std::size_t next_ = 0;
    std::optional<Request> pending_;
#else
private:
    GameServerSettings settings_;
    std::unique_ptr<httplib::Client> client_;
#endif
};
