#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// How numbers are written in a language.
struct Culture {
    std::string language = "Unknown";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    // Digits in the group next to the units, and in each group above it (two for Hindi: 12,34,567).
    int groupSize = 3;
    int higherGroupSize = 3;

    // The culture of a language by its English name ("German"); an unknown language writes numbers as
    // English does.
    static Culture ForLanguage(std::string_view language);
    // The culture numbers are written in; English-like until the game sets the device's.
    static const Culture& Current();
    static void SetCurrent(Culture culture);
};

// The "N0" format: the whole number with its digits grouped, no decimals (English: 1,500; German: 1.500).
std::string FormatN0(std::int64_t value, const Culture& culture = Culture::Current());

}  // namespace engine
