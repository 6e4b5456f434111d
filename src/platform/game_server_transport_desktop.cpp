#include <httplib.h>

#include "platform/game_server_transport.h"

namespace {

std::string Seconds(std::chrono::milliseconds duration) {
    const long long tenths = duration.count() / 100;
    return std::to_string(tenths / 10) + (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "") + " s";
}

// Why no reply came, as a player or an operator reads it.
std::string TransportProblem(httplib::Error error, const GameServerSettings& settings) {
    switch (error) {
        case httplib::Error::Connection:
            return "the connection was refused or failed";
        case httplib::Error::ConnectionTimeout:
            return "no connection within " + Seconds(settings.connectTimeout);
        case httplib::Error::Read:
            return "no reply within " + Seconds(settings.readTimeout) + ", or the connection broke";
        case httplib::Error::Write:
            return "the request could not be sent";
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLServerVerification:
        case httplib::Error::SSLLoadingCerts:
            return "no secure connection (" + httplib::to_string(error) + ")";
        default:
            return httplib::to_string(error);
    }
}

}  // namespace

GameServerTransport::GameServerTransport(const GameServerSettings& settings)
    : settings_(settings), client_(std::make_unique<httplib::Client>(settings_.url.Origin())) {
    client_->set_connection_timeout(settings_.connectTimeout);
    client_->set_read_timeout(settings_.readTimeout);
    client_->set_write_timeout(settings_.readTimeout);
    // A small request sent at once, not held back for the acknowledgement of the last one.
    client_->set_tcp_nodelay(true);
}

GameServerTransport::~GameServerTransport() = default;

bool GameServerTransport::Waiting() const { return false; }

bool GameServerTransport::CanWait() { return true; }

GameServerTransport::Reply GameServerTransport::Post(const std::string& path,
                                                     const std::string& authorization,
                                                     const std::string& body) {
    httplib::Headers headers;
    if (!authorization.empty()) headers.emplace("Authorization", authorization);
    const httplib::Result result = client_->Post(path, headers, body, "application/json");
    Reply reply;
    if (!result) {
        reply.failure =
            PromiseError{"The game server at " + settings_.url.Text() +
                             " could not be reached: " + TransportProblem(result.error(), settings_) + ".",
                         true};
        return reply;
    }
    reply.status = result->status;
    reply.body = result->body;
    return reply;
}
