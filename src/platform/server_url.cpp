#include "platform/server_url.h"

#include <charconv>
#include <cstdlib>

namespace {

ServerUrlParse Refused(std::string_view text, const std::string& why) {
    return {std::nullopt, "\"" + std::string(text) + "\" is not a server address: " + why +
                              " (for example http://127.0.0.1:8080)"};
}

}  // namespace

std::string ServerUrl::Origin() const {
    const bool ipv6 = host.find(':') != std::string::npos;
    return scheme + "://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::string ServerUrl::Text() const { return Origin() + basePath; }

ServerUrlParse ParseServerUrl(std::string_view text) {
    ServerUrl url;
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return Refused(text, "it must start with http:// or https://");
    url.scheme = std::string(text.substr(0, schemeEnd));
    if (url.scheme != "http" && url.scheme != "https")
        return Refused(text, "the scheme must be http or https");
    std::string_view rest = text.substr(schemeEnd + 3);
    const std::size_t pathStart = rest.find('/');
    std::string_view authority = rest.substr(0, pathStart);
    std::string_view path = pathStart == std::string_view::npos ? std::string_view{} : rest.substr(pathStart);
    if (path.find_first_of("?#") != std::string_view::npos)
        return Refused(text, "it cannot carry a query or a fragment");
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    url.basePath = std::string(path);
    if (authority.find('@') != std::string_view::npos)
        return Refused(text, "it cannot carry a user name or password");

    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return Refused(text, "the IPv6 address lacks its ']'");
        url.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return Refused(text, "only a port may follow the host");
            portText = after.substr(1);
            if (portText.empty()) return Refused(text, "the port is empty");
        }
    } else {
        const std::size_t colon = authority.find(':');
        url.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) return Refused(text, "the port is empty");
        }
    }
    if (url.host.empty()) return Refused(text, "the host is missing");
    url.port = url.scheme == "https" ? 443 : 80;
    if (!portText.empty()) {
        int port = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (error != std::errc{} || end != portText.data() + portText.size() || port < 1 || port > 65535)
            return Refused(text, "the port must be a number from 1 to 65535");
        url.port = port;
    }
    return {url, {}};
}

ServerUrlParse ChosenServer(const std::optional<std::string>& commandLine) {
    if (commandLine) return ParseServerUrl(*commandLine);
    const char* setting = std::getenv("THAW_SERVER");
    if (setting == nullptr || *setting == '\0') return {};
    ServerUrlParse parse = ParseServerUrl(setting);
    if (!parse.url) parse.error = "THAW_SERVER: " + parse.error;
    return parse;
}
