/*
 * Turns the raw text of a request into checked C++ values, or throws an ApiError that says what is
 * wrong. ParseBody runs first and yields one JSON object; the field readers then each take a value
 * by name from it. They share no state, so they may be called in any order. Keys from a list or an
 * object pass through CheckKey, which the title-data command in main.cpp calls too.
 */
#include "backend/server/request_body.h"

#include "backend/errors.h"
#include "backend/server/api_error.h"

namespace backend::server {

namespace {

using nlohmann::json;

// The deepest nesting of arrays and objects in `text`, counting only brackets outside strings.
std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    // Going byte by byte is enough for UTF-8, because no byte of a multi-byte character equals a
    // quote, backslash or bracket. The text [{"a":"]"}] gives 2: the bracket inside the string is
    // skipped.
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            // Without the check for depth above zero, a stray closing bracket would wrap the
            // unsigned count to a huge number. Mismatched pairs are not noticed here; the parser
            // refuses them.
            --depth;
        }
    }
    return deepest;
}

// Returns the error instead of throwing it, so that the throw stands visibly at each call and ends
// that path.
ApiError FieldError(const char* name, const std::string& problem) {
    return BadRequest("InvalidField", std::string("The field \"") + name + "\" " + problem + ".");
}

}  // namespace

json ParseBody(std::string_view body, const RequestLimits& limits) {
    // The cheapest check comes first, so an oversized body is neither scanned nor parsed.
    if (body.size() > limits.maxBodyBytes) {
        throw BadRequest("BodyTooLarge", "The request body is " + std::to_string(body.size()) +
                                             " bytes long; the largest allowed is " +
                                             std::to_string(limits.maxBodyBytes) + " bytes.");
    }
    // Exactly maxNesting levels pass. The outer object counts as the first, so at the default of
    // 16 it may hold 15 more inside one another.
    if (NestingDepth(body) > limits.maxNesting) {
        throw BadRequest("InvalidJson", "The request body nests deeper than " +
                                            std::to_string(limits.maxNesting) + " levels.");
    }
    // With false as the last argument the parser reports bad text as a discarded value rather than
    // its own exception, and the caller sees only ApiError. An empty body ends up here too.
    json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded()) {
        throw BadRequest("InvalidJson", "The request body is not valid JSON in UTF-8.");
    }
    if (!parsed.is_object()) throw BadRequest("InvalidJson", "The request body must be one JSON object.");
    return parsed;
}

std::string TextField(const json& body, const char* name) {
    const auto field = body.find(name);
    if (field == body.end()) throw FieldError(name, "is missing");
    if (!field->is_string()) throw FieldError(name, "must be a text");
    return field->get<std::string>();
}

// Only an absent field gives none; a field that is present but null goes on to TextField and is
// refused.
std::optional<std::string> OptionalTextField(const json& body, const char* name) {
    if (!body.contains(name)) return std::nullopt;
    return TextField(body, name);
}

bool OptionalBoolField(const json& body, const char* name, bool fallback) {
    const auto field = body.find(name);
    if (field == body.end()) return fallback;
    if (!field->is_boolean()) throw FieldError(name, "must be true or false");
    return field->get<bool>();
}

std::int64_t AmountField(const json& body, const char* name, std::int64_t max) {
    const auto field = body.find(name);
    if (field == body.end()) throw FieldError(name, "is missing");
    const std::string range = "must be a whole number from 1 to " + std::to_string(max);
    // The parser keeps a whole number without a minus sign as unsigned, so ordinary amounts take
    // this branch. 1.5 and 5.0 are floating-point, match neither branch and reach the throw.
    if (field->is_number_unsigned()) {
        // Read as unsigned so that 9223372036854775808, one past the signed range, is compared as
        // it is and refused instead of turning negative. The cast of max relies on max not being
        // negative.
        const auto value = field->get<std::uint64_t>();
        if (value >= 1 && value <= static_cast<std::uint64_t>(max)) return static_cast<std::int64_t>(value);
    } else if (field->is_number_integer()) {
        const auto value = field->get<std::int64_t>();
        if (value >= 1 && value <= max) return value;
    }
    throw FieldError(name, range);
}

void CheckKey(std::string_view key, const RequestLimits& limits) {
    bool valid = !key.empty() && key.size() <= limits.maxKeyLength;
    for (const char c : key) {
        // Spelled-out ranges do not depend on the locale, and the bytes of a non-ASCII letter fall
        // outside them. Since only ASCII passes, the length in bytes is also the length in
        // characters.
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '.' || c == '-';
        valid = valid && allowed;
    }
    if (!valid) {
        throw BadRequest("InvalidKey", "The key " + QuotedForMessage(key) +
                                           " is not valid: it must be 1 to " +
                                           std::to_string(limits.maxKeyLength) +
                                           " of the characters A-Z, a-z, 0-9, '_', '.' and '-'.");
    }
}

std::vector<std::string> KeysField(const json& body, const char* name, const RequestLimits& limits) {
    const auto field = body.find(name);
    // A null counts as absent here, unlike in the other readers, and an empty list gives the same
    // empty result.
    if (field == body.end() || field->is_null()) return {};
    if (!field->is_array()) throw FieldError(name, "must be a list of texts");
    std::vector<std::string> keys;
    for (const json& key : *field) {
        if (!key.is_string()) throw FieldError(name, "must be a list of texts");
        keys.push_back(key.get<std::string>());
        CheckKey(keys.back(), limits);
    }
    return keys;
}

std::map<std::string, std::string> DataField(const json& body, const char* name,
                                             const RequestLimits& limits) {
    const auto field = body.find(name);
    if (field == body.end()) throw FieldError(name, "is missing");
    if (!field->is_object()) throw FieldError(name, "must be an object of key to text");
    if (field->empty()) throw FieldError(name, "must hold at least one key");
    // Counts the keys left after parsing: a key repeated in the text is one entry holding its last
    // value.
    if (field->size() > limits.maxKeysPerUpdate) {
        throw BadRequest("TooManyKeys", "One update may write at most " +
                                            std::to_string(limits.maxKeysPerUpdate) + " keys; this one has " +
                                            std::to_string(field->size()) + ".");
    }
    std::map<std::string, std::string> data;
    for (const auto& [key, value] : field->items()) {
        CheckKey(key, limits);
        if (!value.is_string()) {
            throw BadRequest("InvalidValue",
                             "The value of key " + QuotedForMessage(key) + " must be a text.");
        }
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > limits.maxValueBytes) {
            throw BadRequest("ValueTooLarge", "The value of key " + QuotedForMessage(key) + " is " +
                                                  std::to_string(text.size()) +
                                                  " bytes long; the largest allowed is " +
                                                  std::to_string(limits.maxValueBytes) + " bytes.");
        }
        data[key] = text;
    }
    return data;
}

}  // namespace backend::server
