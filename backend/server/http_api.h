#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/clock.h"
#include "backend/game_backend_core.h"
#include "backend/server/http_message.h"
#include "backend/server/request_body.h"
#include "backend/server/session_tickets.h"

namespace backend::server {

// The game backend's HTTP API on a core: JSON bodies in and out, session tickets on every player call.
// docs/backend.md lists the calls, their bodies and their errors.
class HttpApi {
public:
    using LogLine = std::function<void(const std::string&)>;

    HttpApi(GameBackendCore& core, const SessionTickets& tickets, const Clock& clock, RequestLimits limits,
            std::int64_t maxAmount, LogLine log);

    // Whether `path` is the API's: /healthz and everything under /v1/.
    static bool Serves(std::string_view path);
    // The answer to one request of the API. The body is read as JSON whatever its Content-Type says:
    // curl's -d, for one, calls every body a form.
    HttpResponse Handle(const HttpRequest& request) const;

    const RequestLimits& Limits() const { return limits_; }

private:
    using Handler = std::function<nlohmann::json(const nlohmann::json&, const std::string&)>;
    struct Route {
        bool needsTicket;
        Handler handler;
    };

    void AddRoutes();

    GameBackendCore& core_;
    const SessionTickets& tickets_;
    const Clock& clock_;
    RequestLimits limits_;
    std::int64_t maxAmount_;
    LogLine log_;
    std::map<std::string, Route, std::less<>> routes_;
};

}  // namespace backend::server
