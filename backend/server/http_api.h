#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "backend/clock.h"
#include "backend/game_backend_core.h"
#include "backend/server/request_body.h"
#include "backend/server/session_tickets.h"

namespace httplib {
class Server;
}

namespace backend::server {

// The game backend's HTTP API on a core: JSON bodies in and out, session tickets on every player call.
// docs/backend.md lists the calls, their bodies and their errors.
class HttpApi {
public:
    using LogLine = std::function<void(const std::string&)>;

    HttpApi(GameBackendCore& core, const SessionTickets& tickets, const Clock& clock, RequestLimits limits,
            std::int64_t maxAmount, LogLine log);

    // Adds the routes, the JSON answer to unknown paths and refused bodies, and one log line per
    // request: method, path, status and time, never a ticket or a stored value.
    void Install(httplib::Server& server);

private:
    GameBackendCore& core_;
    const SessionTickets& tickets_;
    const Clock& clock_;
    RequestLimits limits_;
    std::int64_t maxAmount_;
    LogLine log_;
};

}  // namespace backend::server
