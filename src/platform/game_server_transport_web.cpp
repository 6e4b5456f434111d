#include "platform/game_server_transport.h"

#include <utility>

GameServerTransport::GameServerTransport(const GameServerSettings& settings) : settings_(settings) {}

GameServerTransport::~GameServerTransport() = default;

bool GameServerTransport::Waiting() const { return pending_.has_value(); }

GameServerTransport::Reply GameServerTransport::Post(const std::string& path,
                                                     const std::string& authorization,
                                                     const std::string& body) {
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
