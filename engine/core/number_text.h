#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as the same number, as std::to_chars writes it (3, 1.5, 0.1, 1e+20).
// Some standard libraries (libc++ 14, the web build's) have no floating-point to_chars or from_chars; the
// game's numbers go through these instead, so the texts are the same on every platform.
std::string ShortestText(float value);
std::string ShortestText(double value);

// The whole of `text` as a number, as std::from_chars reads it: no leading space or '+', no hexadecimal,
// "inf" and "nan" allowed. `fixedOnly` refuses an exponent. None for anything else; `outOfRange` (when
// given) tells a number too large for the type from text that is no number.
std::optional<float> ReadFloatText(std::string_view text, bool fixedOnly = false, bool* outOfRange = nullptr);
std::optional<double> ReadDoubleText(std::string_view text, bool* outOfRange = nullptr);

namespace detail {
// The forms without std::to_chars and std::from_chars, for the tests that hold them to the standard ones.
std::string ShortestTextByPrintf(double value, int maxDigits);
std::optional<double> ReadNumberByStrtod(std::string_view text, bool fixedOnly, bool asFloat,
                                         bool* outOfRange);
}  // namespace detail

}  // namespace engine
