#include "platform/game_server_transport.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace {

// Under node, web/node-http.js offers a wait for a reply (Module.thawWaitForReply); a page has none.
EM_JS(int, thaw_can_wait_for_reply, (), { return Module.thawWaitForReply != undefined ? 1 : 0; });

// POSTs `body` and waits for the reply: its status (its body kept for thaw_take_reply_body), or 0 with why
// no reply came kept instead.
EM_JS(int, thaw_wait_for_reply,
      (const char* url, const char* authorization, const char* body, int bodyLength, int timeoutMs), {
          const headers = {"Content-Type" : "application/json"};
          if (HEAPU8[authorization] != 0) headers["Authorization"] = UTF8ToString(authorization);
          const reply = Module.thawWaitForReply(UTF8ToString(url), headers,
                                                HEAPU8.slice(body, body + bodyLength), timeoutMs);
          Module.thawReply =
              reply.failure != undefined ? new TextEncoder().encode(reply.failure) : reply.body;
          return reply.failure != undefined ? 0 : reply.status;
      });

EM_JS(int, thaw_reply_size, (), { return Module.thawReply.length; });

EM_JS(void, thaw_take_reply_body, (char* into), {
    HEAPU8.set(Module.thawReply, into);
    Module.thawReply = undefined;
});

std::string Seconds(std::chrono::milliseconds duration) {
    const long long tenths = duration.count() / 100;
    return std::to_string(tenths / 10) + (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "") + " s";
}

// Why no reply came (node's error code), as a player or an operator reads it.
std::string TransportProblem(const std::string& code, const GameServerSettings& settings) {
    if (code == "ECONNREFUSED" || code == "ECONNRESET" || code == "EPIPE")
        return "the connection was refused or failed";
    if (code == "ETIMEDOUT")
        return "no reply within " + Seconds(settings.connectTimeout + settings.readTimeout);
    if (code == "ENOTFOUND" || code == "EAI_AGAIN") return "its host name is not known";
    return code;
}

}  // namespace

GameServerTransport::GameServerTransport(const GameServerSettings& settings) : settings_(settings) {}

bool GameServerTransport::CanWait() { return thaw_can_wait_for_reply() != 0; }

GameServerTransport::~GameServerTransport() = default;

bool GameServerTransport::Waiting() const { return pending_.has_value(); }

GameServerTransport::Reply GameServerTransport::Post(const std::string& path,
                                                     const std::string& authorization,
                                                     const std::string& body) {
    if (CanWait()) {
        const int status =
            thaw_wait_for_reply((settings_.url.Origin() + path).c_str(), authorization.c_str(), body.data(),
                                static_cast<int>(body.size()),
                                static_cast<int>((settings_.connectTimeout + settings_.readTimeout).count()));
        std::string text(static_cast<std::size_t>(thaw_reply_size()), '\0');
        thaw_take_reply_body(text.data());
        Reply reply;
        if (status == 0) {
            reply.failure =
                PromiseError{"The game server at " + settings_.url.Text() +
                                 " could not be reached: " + TransportProblem(text, settings_) + ".",
                             true};
        } else {
            reply.status = status;
            reply.body = std::move(text);
        }
        return reply;
    }
    if (next_ < replies_.size()) return replies_[next_++];
    // Only the first request without a reply is fetched; the run ends on it.
    if (!pending_) pending_ = Request{settings_.url.Origin() + path, authorization, body};
    Reply waiting;
    waiting.failure = PromiseError{"The game server's reply has not come yet.", true};
    return waiting;
}

void GameServerTransport::AddReply(Reply reply) {
    replies_.push_back(std::move(reply));
    pending_.reset();
}

void GameServerTransport::EndCall() {
    replies_.clear();
    next_ = 0;
    pending_.reset();
}
