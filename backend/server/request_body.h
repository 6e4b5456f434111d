#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend::server {

// What one request may send. Each limit refused is a 400 with nothing stored.
struct RequestLimits {
    std::size_t maxBodyBytes = std::size_t{64} * 1024;
    std::size_t maxKeyLength = 64;
    std::size_t maxKeysPerUpdate = 10;
    std::size_t maxValueBytes = std::size_t{16} * 1024;
    std::size_t maxNesting = 16;
};

// The body of a request as one JSON object; throws ApiError for a body too large, too deeply nested
// (checked before parsing, so no parser ever recurses on it), not JSON (which includes text that is not
// valid UTF-8) or not an object.
nlohmann::json ParseBody(std::string_view body, const RequestLimits& limits);

// The fields of a body; each throws ApiError naming the field when it is missing (where required) or of
// the wrong kind.
std::string TextField(const nlohmann::json& body, const char* name);
std::optional<std::string> OptionalTextField(const nlohmann::json& body, const char* name);
bool OptionalBoolField(const nlohmann::json& body, const char* name, bool fallback);
// A whole number from 1 to `max`; 1.5, "5", 0 and -3 are refused.
std::int64_t AmountField(const nlohmann::json& body, const char* name, std::int64_t max);
// A list of keys (absent: none, which asks for every key), each checked as CheckKey does.
std::vector<std::string> KeysField(const nlohmann::json& body, const char* name, const RequestLimits& limits);
// An object of key to text, 1 to maxKeysPerUpdate entries, each value text of at most maxValueBytes.
std::map<std::string, std::string> DataField(const nlohmann::json& body, const char* name,
                                             const RequestLimits& limits);

// A key is 1 to maxKeyLength of A-Z a-z 0-9 _ . -
void CheckKey(std::string_view key, const RequestLimits& limits);

}  // namespace backend::server
