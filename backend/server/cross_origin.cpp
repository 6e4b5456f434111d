/*
 * Decides which web pages may call the server, by comparing a request's Origin header with its
 * Host and with the operator's list. Allowed holds the rule; Refusal turns it into a 403 or
 * nothing, Preflight answers the browser's advance question, and AddHeaders marks a reply as
 * readable by the page. The list is checked once, at construction, and matched as exact text
 * afterwards.
 */
#include "backend/server/cross_origin.h"

#include <algorithm>
#include <stdexcept>

namespace backend::server {

namespace {

HttpResponse Forbidden(std::string_view origin) {
    return JsonError(
        403, "OriginNotAllowed",
        "Pages of " + std::string(origin) +
            " may not call this server; its operator lists the origins that may (--allow-origin).");
}

}  // namespace

CrossOrigin::CrossOrigin(std::vector<std::string> allowed) : allowed_(std::move(allowed)) {
    for (const std::string& origin : allowed_) {
        if (!IsOrigin(origin)) {
            throw std::invalid_argument("--allow-origin: \"" + origin +
                                        "\" is not an origin such as https://example.com or "
                                        "http://localhost:8000 (a scheme, a host and a port at most)");
        }
    }
}

bool CrossOrigin::IsOrigin(std::string_view text) {
    std::string_view rest;
    if (text.starts_with("http://")) {
        rest = text.substr(7);
    } else if (text.starts_with("https://")) {
        rest = text.substr(8);
    } else {
        return false;
    }
    if (rest.empty()) return false;
    return std::all_of(rest.begin(), rest.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' ||
               c == '[' || c == ']';
    });
}

bool CrossOrigin::Listed(std::string_view origin) const {
    return std::find(allowed_.begin(), allowed_.end(), origin) != allowed_.end();
}

bool CrossOrigin::Allowed(const HttpRequest& request) const {
    const std::string_view origin = request.Header("Origin");
    // Programs other than browsers normally send no Origin, so its absence is no ground for
    // refusal.
    if (origin.empty()) return true;
    const std::string_view host = request.Header("Host");
    // The page the server serves itself, whether it is reached directly or through a proxy for TLS.
    const bool sameOrigin = !host.empty() && (origin == "http://" + std::string(host) ||
                                              origin == "https://" + std::string(host));
    return sameOrigin || Listed(origin);
}

std::optional<HttpResponse> CrossOrigin::Refusal(const HttpRequest& request) const {
    if (Allowed(request)) return std::nullopt;
    return Forbidden(request.Header("Origin"));
}

HttpResponse CrossOrigin::Preflight(const HttpRequest& request) const {
    const std::string_view origin = request.Header("Origin");
    // Stricter than Allowed, which passes an empty origin: a preflight without one has no page to
    // answer.
    if (origin.empty() || !Allowed(request)) return Forbidden(origin.empty() ? "no origin" : origin);
    HttpResponse response;
    response.status = 204;
    AddHeaders(request, response);
    response.SetHeader("Access-Control-Allow-Methods", "POST, GET, OPTIONS");
    response.SetHeader("Access-Control-Allow-Headers", "Authorization, Content-Type");
    // In seconds: a browser may reuse this answer for ten minutes before asking again.
    response.SetHeader("Access-Control-Max-Age", "600");
    return response;
}

void CrossOrigin::AddHeaders(const HttpRequest& request, HttpResponse& response) const {
    // The answer differs by the page that asks: a cache between must keep them apart.
    response.SetHeader("Vary", "Origin");
    const std::string_view origin = request.Header("Origin");
    // The header can name just one origin, so the caller's own is echoed, not the list. Without it
    // the browser keeps the reply from the page.
    if (!origin.empty() && Allowed(request)) {
        response.SetHeader("Access-Control-Allow-Origin", std::string(origin));
    }
}

}  // namespace backend::server
