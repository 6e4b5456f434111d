#include "engine/core/json_record.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace detail {

std::string DescribeJsonValue(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a fractional number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return value.type_name();
    }
}

}  // namespace detail

std::optional<Json> ParseJson(std::string_view text, std::string& error) {
    const bool blank =
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) {
        error = "the text is empty";
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& failure) {
        // Keep the reader's own words ("parse error at line 1, column 9: ...") without the library's tag.
        const std::string_view what = failure.what();
        const auto tagEnd = what.find("] ");
        error = std::string(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
        return std::nullopt;
    }
}

std::string WriteJson(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace engine
