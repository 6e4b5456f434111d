#include "engine/core/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace engine {

namespace detail {

std::string ShortestTextByPrintf(double value, int maxDigits) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";
    const bool single = maxDigits <= std::numeric_limits<float>::max_digits10;
    // The fewest significant digits that read back as the same value.
    char scientific[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
        const double back = std::strtod(scientific, nullptr);
        if (single ? static_cast<float>(back) == static_cast<float>(value) : back == value) break;
    }
    // "-1.25e+02": the sign, the digits without the point, the exponent.
    const std::string text = scientific;
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int count = static_cast<int>(digits.size());

    std::string science = digits.substr(0, 1);
    if (count > 1) science += "." + digits.substr(1);
    science += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) science += '0';
    science += std::to_string(magnitude);

    std::string fixed;
    if (exponent >= count - 1) {
        fixed = digits + std::string(static_cast<std::size_t>(exponent - count + 1), '0');
    } else if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        fixed = digits.substr(0, point) + "." + digits.substr(point);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // As to_chars chooses: the shorter form, the fixed one on a tie.
    const std::string& chosen = science.size() < fixed.size() ? science : fixed;
    return negative ? "-" + chosen : chosen;
}

std::optional<double> ReadNumberByStrtod(std::string_view text, bool fixedOnly, bool asFloat,
                                         bool* outOfRange) {
    if (outOfRange != nullptr) *outOfRange = false;
    std::string_view body = text;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    if (body.empty()) return std::nullopt;
    // strtod takes more than from_chars does: spaces, '+', hexadecimal.
    const char first = body.front();
    const bool word = first == 'i' || first == 'I' || first == 'n' || first == 'N';
    if (!word && !(first >= '0' && first <= '9') && first != '.') return std::nullopt;
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return std::nullopt;
    if (fixedOnly && !word && body.find_first_of("eE") != std::string_view::npos) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value =
        asFloat ? static_cast<double>(std::strtof(copy.c_str(), &end)) : std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    if (errno == ERANGE && std::isinf(value)) {
        if (outOfRange != nullptr) *outOfRange = true;
        return std::nullopt;
    }
    return value;
}

}  // namespace detail

#if defined(__cpp_lib_to_chars)

std::string ShortestText(float value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string ShortestText(double value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

namespace {

template <typename T>
std::optional<T> ReadWhole(std::string_view text, std::chars_format format, bool* outOfRange) {
    if (outOfRange != nullptr) *outOfRange = false;
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, format);
    if (stop != end || text.empty()) return std::nullopt;
    if (error == std::errc::result_out_of_range && outOfRange != nullptr) *outOfRange = true;
    if (error != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<float> ReadFloatText(std::string_view text, bool fixedOnly, bool* outOfRange) {
    return ReadWhole<float>(text, fixedOnly ? std::chars_format::fixed : std::chars_format::general,
                            outOfRange);
}

std::optional<double> ReadDoubleText(std::string_view text, bool* outOfRange) {
    return ReadWhole<double>(text, std::chars_format::general, outOfRange);
}

#else

std::string ShortestText(float value) {
    return detail::ShortestTextByPrintf(value, std::numeric_limits<float>::max_digits10);
}

std::string ShortestText(double value) {
    return detail::ShortestTextByPrintf(value, std::numeric_limits<double>::max_digits10);
}

std::optional<float> ReadFloatText(std::string_view text, bool fixedOnly, bool* outOfRange) {
    const std::optional<double> value = detail::ReadNumberByStrtod(text, fixedOnly, true, outOfRange);
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<double> ReadDoubleText(std::string_view text, bool* outOfRange) {
    return detail::ReadNumberByStrtod(text, false, false, outOfRange);
}

#endif

}  // namespace engine
