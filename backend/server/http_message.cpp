/*
 * Holds the header lookup, path splitting and error body that the rest of the server builds on.
 * Header lookups scan in order and return views into the message, valid only while its headers
 * stay unchanged.
 */
#include "backend/server/http_message.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace backend::server {

namespace {

// Folds ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameTextIgnoringCase(key, name)) return value;
    }
    return {};
}

std::string_view HttpRequest::Path() const {
    const std::string_view whole = target;
    // Without a '?' find gives npos and substr keeps the whole target; "/v1/x?a=1" gives "/v1/x".
    return whole.substr(0, whole.find('?'));
}

void HttpResponse::SetHeader(std::string name, std::string value) {
    for (auto& [key, old] : headers) {
        if (SameTextIgnoringCase(key, name)) {
            // Replaces the value in place; the name keeps its earlier spelling and position.
            old = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

std::string_view HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameTextIgnoringCase(key, name)) return value;
    }
    return {};
}

HttpResponse JsonError(int status, std::string_view code, std::string_view message) {
    HttpResponse response;
    response.status = status;
    response.SetHeader("Content-Type", "application/json");
    // Invalid UTF-8 in the message is replaced, where dump would by default throw.
    response.body = nlohmann::json{{"error", {{"code", code}, {"message", message}}}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    return response;
}

}  // namespace backend::server
