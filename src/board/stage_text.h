#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The small words of stage files: numbers, yes/no, "row,column" pairs and lists. Each reader returns
// none for text that is not exactly what it reads ("3x" is not a number).

// The largest number, either way, that a stage file holds: far beyond any time, angle, speed or place on a
// board, and small enough that every sum the tiles make of them stays exact enough.
inline constexpr float kLargestStageNumber = 1'000'000.0f;

std::optional<int> ReadInt(std::string_view text);
// Plain decimal numbers from -kLargestStageNumber to kLargestStageNumber: "1", "-0.5", "2.25".
std::optional<float> ReadFloat(std::string_view text);
// Whether `text`, or one of its comma-separated parts, is a number in any form ("1e30", "99999999999")
// beyond kLargestStageNumber: it is then out of range rather than not a number.
bool IsOutOfRangeNumber(std::string_view text);
// The fault of a setting's value: "`key` must be `expected`, not 'value'", or, for a number beyond
// kLargestStageNumber, that it is out of range.
std::string ValueFault(std::string_view key, std::string_view value, std::string_view expected);
std::optional<bool> ReadYesNo(std::string_view text);
// "a,b,c" -> {"a", "b", "c"}; an empty part stays an empty string.
std::vector<std::string_view> SplitList(std::string_view text);
// "2,5" -> {2, 5}.
std::optional<std::pair<int, int>> ReadCell(std::string_view text);
std::optional<std::pair<float, float>> ReadFloatPair(std::string_view text);
// Splits at runs of spaces and tabs.
std::vector<std::string_view> SplitWords(std::string_view text);
// 'text' in single quotes, as messages show what the file says.
std::string Quoted(std::string_view text);
inline std::string Quoted(char character) { return Quoted(std::string_view(&character, 1)); }
// A byte of the file as a person can read it in a message: 'Q', or its UTF-8 character, or a code.
std::string ShowCharacter(std::string_view text, std::size_t at);
