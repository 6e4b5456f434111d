#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The small words of stage files: numbers, yes/no, "row,column" pairs and lists. Each reader returns
// none for text that is not exactly what it reads ("3x" is not a number).

std::optional<int> ReadInt(std::string_view text);
// Finite numbers only: "1", "-0.5", "2.25".
std::optional<float> ReadFloat(std::string_view text);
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
