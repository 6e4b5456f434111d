#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend::server {

// One request as the server read it, apart from the connection it came on.
struct HttpRequest {
    std::string method;
    std::string target;  // the path and query, as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string peer;  // the client's address, for the log and the limits

    // The first header of that name (names compare without case); empty when there is none.
    std::string_view Header(std::string_view name) const;
    // The target without its query.
    std::string_view Path() const;
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // HEAD: the headers of the whole answer, Content-Length among them, and no body.
    bool headersOnly = false;

    void SetHeader(std::string name, std::string value);
    std::string_view Header(std::string_view name) const;
};

// {"error": {"code": ..., "message": ...}} with its status.
HttpResponse JsonError(int status, std::string_view code, std::string_view message);

bool SameTextIgnoringCase(std::string_view a, std::string_view b);

}  // namespace backend::server
