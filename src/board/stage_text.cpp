#include "board/stage_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/number_text.h"

std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<float> ReadFloat(std::string_view text) {
    const std::optional<float> value = engine::ReadFloatText(text, true);
    if (!value || !std::isfinite(*value) || std::abs(*value) > kLargestStageNumber) return std::nullopt;
    return value;
}

bool IsOutOfRangeNumber(std::string_view text) {
    for (const std::string_view part : SplitList(text)) {
        bool outOfRange = false;
        const std::optional<double> value = engine::ReadDoubleText(part, &outOfRange);
        if (outOfRange) return true;
        if (value && (!std::isfinite(*value) || std::abs(*value) > kLargestStageNumber)) return true;
    }
    return false;
}

std::string ValueFault(std::string_view key, std::string_view value, std::string_view expected) {
    if (IsOutOfRangeNumber(value))
        return std::string(key) + " " + Quoted(value) +
               " is out of range: numbers in a stage file lie between -" +
               std::to_string(static_cast<int>(kLargestStageNumber)) + " and " +
               std::to_string(static_cast<int>(kLargestStageNumber));
    return std::string(key) + " must be " + std::string(expected) + ", not " + Quoted(value);
}

std::optional<bool> ReadYesNo(std::string_view text) {
    if (text == "yes") return true;
    if (text == "no") return false;
    return std::nullopt;
}

std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

std::optional<std::pair<int, int>> ReadCell(std::string_view text) {
    const auto parts = SplitList(text);
    if (parts.size() != 2) return std::nullopt;
    const auto row = ReadInt(parts[0]);
    const auto column = ReadInt(parts[1]);
    if (!row || !column) return std::nullopt;
    return std::pair{*row, *column};
}

std::optional<std::pair<float, float>> ReadFloatPair(std::string_view text) {
    const auto parts = SplitList(text);
    if (parts.size() != 2) return std::nullopt;
    const auto first = ReadFloat(parts[0]);
    const auto second = ReadFloat(parts[1]);
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        auto stop = text.find_first_of(" \t", start);
        if (stop == std::string_view::npos) stop = text.size();
        words.push_back(text.substr(start, stop - start));
        at = stop;
    }
    return words;
}

std::string Quoted(std::string_view text) {
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about "'" + std::string(...).
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('\'');
    quoted.append(text);
    quoted.push_back('\'');
    return quoted;
}

std::string ShowCharacter(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x21 && byte < 0x7F) return Quoted(text[at]);
    // A UTF-8 lead byte: show the whole character when its continuation bytes are there.
    std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    bool whole = length > 1 && at + length <= text.size();
    for (std::size_t i = 1; whole && i < length; ++i)
        whole = (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
    if (whole) return Quoted(text.substr(at, length));
    char code[16];
    std::snprintf(code, sizeof code, "byte 0x%02X", byte);
    return code;
}
