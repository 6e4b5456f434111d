#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/number_text.h"

namespace engine {

// The JSON of records: objects keep their fields in the order they were written.
using Json = nlohmann::ordered_json;

// One field of a record: its name in the JSON text and the member it reads and writes.
template <typename Record, typename Member>
struct JsonField {
    std::string_view name;
    Member Record::*member;
};

template <typename Record, typename Member>
constexpr JsonField<Record, Member> Field(std::string_view name, Member Record::*member) {
    return {name, member};
}

// A plain record that lists its fields, in the order they are written:
//
//     struct Score {
//         std::string name;
//         int points = 0;
//         static constexpr auto Fields() {
//             return std::tuple{engine::Field("name", &Score::name), engine::Field("points",
//             &Score::points)};
//         }
//     };
//
// Members may be bool, integers, floating point numbers, std::string, enumerations (written as their
// integer values), other records and std::vector of any of these. A default-made record supplies the
// value of every field that a text lacks.
template <typename T>
concept JsonRecord = requires {
    T::Fields();
};

// What reading a record found. `record` is none when the text is not a JSON object at all (empty,
// malformed, or another kind of value), and `error` says why, with the line and column of a syntax error.
// Otherwise every field that the text lacks or holds with the wrong type or range keeps its default value;
// names the record does not have are ignored. Fields are named by their path ("levelsData[1].state").
template <typename T>
struct JsonReadResult {
    std::optional<T> record;
    std::string error;
    std::vector<std::string> problems;       // "sessionCount: expected an integer, found a text"
    std::vector<std::string> missingFields;  // "levelsData[0].playCount"
};

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename Element, typename Allocator>
struct IsVector<std::vector<Element, Allocator>> : std::true_type {};

template <typename T>
inline constexpr bool kAlwaysFalse = false;

// "a text", "an integer", "null" ... for messages about a value of the wrong kind.
std::string DescribeJsonValue(const Json& value);

// A float widened to a double prints as its long binary expansion (0.1f as 0.10000000149011612); going
// through its shortest decimal form keeps the text as it was written.
inline double WidenForJson(float value) {
    return ReadDoubleText(ShortestText(value)).value_or(double{value});
}

struct JsonReadReport {
    std::vector<std::string> problems;
    std::vector<std::string> missingFields;

    void WrongKind(const std::string& path, const char* expected, const Json& found) {
        problems.push_back(path + ": expected " + expected + ", found " + DescribeJsonValue(found));
    }
    void OutOfRange(const std::string& path, const Json& found) {
        problems.push_back(path + ": " + found.dump() + " is out of range");
    }
};

inline std::string FieldPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "." + std::string(name);
}

template <typename Integer>
bool ReadInteger(const Json& json, Integer& out, const std::string& path, JsonReadReport& report) {
    if (!json.is_number_integer()) {
        report.WrongKind(path, "an integer", json);
        return false;
    }
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (!std::in_range<Integer>(value)) {
            report.OutOfRange(path, json);
            return false;
        }
        out = static_cast<Integer>(value);
        return true;
    }
    const auto value = json.get<std::int64_t>();
    if (!std::in_range<Integer>(value)) {
        report.OutOfRange(path, json);
        return false;
    }
    out = static_cast<Integer>(value);
    return true;
}

template <typename T>
bool ReadJsonValue(const Json& json, T& out, const std::string& path, JsonReadReport& report);

// A field the object lacks is noted as missing and keeps its value.
template <typename Record, typename Member>
void ReadJsonField(const Json& object, Record& record, const JsonField<Record, Member>& field,
                   const std::string& parentPath, JsonReadReport& report) {
    const std::string path = FieldPath(parentPath, field.name);
    const auto found = object.find(std::string(field.name));
    if (found == object.end())
        report.missingFields.push_back(path);
    else
        ReadJsonValue(*found, record.*(field.member), path, report);
}

// Reads `json` into `out`. A value of the wrong kind or range is reported and leaves `out` untouched.
template <typename T>
bool ReadJsonValue(const Json& json, T& out, const std::string& path, JsonReadReport& report) {
    if constexpr (JsonRecord<T>) {
        if (!json.is_object()) {
            report.WrongKind(path, "an object", json);
            return false;
        }
        std::apply([&](const auto&... field) { (ReadJsonField(json, out, field, path, report), ...); },
                   T::Fields());
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            report.WrongKind(path, "a boolean", json);
            return false;
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> value{};
        if (!ReadInteger(json, value, path, report)) return false;
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out, path, report);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            report.WrongKind(path, "a number", json);
            return false;
        }
        const auto value = json.get<double>();
        if (std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            report.OutOfRange(path, json);
            return false;
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            report.WrongKind(path, "a text", json);
            return false;
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            report.WrongKind(path, "an array", json);
            return false;
        }
        // An element of the wrong kind is left out; the others keep their order.
        T elements;
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            if (ReadJsonValue(json[i], element, path + "[" + std::to_string(i) + "]", report))
                elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    } else {
        static_assert(kAlwaysFalse<T>, "this member type has no JSON form");
    }
}

}  // namespace detail

// The JSON value of a record or of one of the member types listed above.
template <typename T>
Json ToJson(const T& value) {
    if constexpr (JsonRecord<T>) {
        Json object = Json::object();
        std::apply(
            [&](const auto&... field) {
                ((object[std::string(field.name)] = ToJson(value.*(field.member))), ...);
            },
            T::Fields());
        return object;
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(detail::WidenForJson(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(ToJson(element));
        return array;
    } else {
        static_assert(detail::kAlwaysFalse<T>, "this member type has no JSON form");
    }
}

// Why a text is not JSON: the reason (with the line and column of a syntax error), the byte where the
// reader stopped, and the path of the value it was reading ("heatRange[1]"; empty at the top).
struct JsonParseError {
    std::string message;
    std::size_t byte = 0;
    std::string path;
};

// Parses any JSON text without throwing: none when it is empty or not valid JSON, with the reason in
// `error`. A number beyond the range of a double is a fault of its field ("heatRange[1]: the number 1e309
// is out of range"), not a crash.
std::optional<Json> ParseJson(std::string_view text, JsonParseError& error);
std::optional<Json> ParseJson(std::string_view text, std::string& error);

// The compact text of a JSON value: no whitespace between tokens, object fields in their order. Bytes that
// are not UTF-8 are written as U+FFFD rather than failing the whole text.
std::string WriteJson(const Json& json);

// The compact text of a record, its fields in declaration order.
template <JsonRecord T>
std::string WriteJson(const T& record) {
    return WriteJson(ToJson(record));
}

// Reads a record from `text`; never throws. See JsonReadResult for what a bad text gives.
template <JsonRecord T>
JsonReadResult<T> ReadJson(std::string_view text) {
    JsonReadResult<T> result;
    const std::optional<Json> json = ParseJson(text, result.error);
    if (!json) return result;
    if (!json->is_object()) {
        result.error = "expected a JSON object, found " + detail::DescribeJsonValue(*json);
        return result;
    }
    T record{};
    detail::JsonReadReport report;
    detail::ReadJsonValue(*json, record, "", report);
    result.record = std::move(record);
    result.problems = std::move(report.problems);
    result.missingFields = std::move(report.missingFields);
    return result;
}

}  // namespace engine
