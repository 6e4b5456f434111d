#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/server/http_message.h"

namespace backend::server {

// Which web pages may call the API from a browser: the page the server serves itself (its Origin is
// the request's own host) and the origins the operator lists. A call that names another origin is
// refused here, not only by the browser. Calls without an Origin (the game's own client, curl) are
// not a browser's and pass; a ticket guards them as every call.
class CrossOrigin {
public:
    // Throws std::invalid_argument naming an origin that is not scheme://host[:port].
    explicit CrossOrigin(std::vector<std::string> allowed);

    static bool IsOrigin(std::string_view text);

    // The refusal of a call whose page may not make it; none when it may.
    std::optional<HttpResponse> Refusal(const HttpRequest& request) const;
    // The answer to a browser's preflight (OPTIONS) of a call.
    HttpResponse Preflight(const HttpRequest& request) const;
    // Lets the page that made an allowed call read its answer.
    void AddHeaders(const HttpRequest& request, HttpResponse& response) const;

private:
    bool Allowed(const HttpRequest& request) const;
    bool Listed(std::string_view origin) const;

    std::vector<std::string> allowed_;
};

}  // namespace backend::server
