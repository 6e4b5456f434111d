#include "engine/ui/number_format.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";

struct Grouping {
    std::string_view language;
    std::string_view separator;
};

// Languages whose thousands are not separated by a comma.
constexpr std::array<Grouping, 31> kGroupings{{
    {"Basque", "."},
    {"Belarusian", kNoBreakSpace},
    {"Bulgarian", kNoBreakSpace},
    {"Catalan", "."},
    {"Czech", kNoBreakSpace},
    {"Danish", "."},
    {"Dutch", "."},
    {"Estonian", kNoBreakSpace},
    {"Faroese", "."},
    {"Finnish", kNoBreakSpace},
    {"French", kNarrowNoBreakSpace},
    {"German", "."},
    {"Greek", "."},
    {"Hungarian", kNoBreakSpace},
    {"Icelandic", "."},
    {"Indonesian", "."},
    {"Italian", "."},
    {"Latvian", kNoBreakSpace},
    {"Lithuanian", kNoBreakSpace},
    {"Norwegian", kNoBreakSpace},
    {"Polish", kNoBreakSpace},
    {"Portuguese", "."},
    {"Romanian", "."},
    {"Russian", kNoBreakSpace},
    {"SerboCroatian", "."},
    {"Slovak", kNoBreakSpace},
    {"Slovenian", "."},
    {"Spanish", "."},
    {"Swedish", kNoBreakSpace},
    {"Turkish", "."},
    {"Ukrainian", kNoBreakSpace},
}};

Culture& CurrentCulture() {
    static Culture current;
    return current;
}

}  // namespace

Culture Culture::ForLanguage(std::string_view language) {
    Culture culture;
    culture.language = std::string(language);
    for (const Grouping& grouping : kGroupings)
        if (grouping.language == language) culture.groupSeparator = std::string(grouping.separator);
    if (language == "Hindi") culture.higherGroupSize = 2;
    return culture;
}

const Culture& Culture::Current() { return CurrentCulture(); }

void Culture::SetCurrent(Culture culture) { CurrentCulture() = std::move(culture); }

std::string FormatN0(std::int64_t value, const Culture& culture) {
    // Through the unsigned magnitude, so the most negative number has a magnitude too.
    std::uint64_t magnitude =
        value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::size_t first = static_cast<std::size_t>(std::max(1, culture.groupSize));
    const std::size_t higher = static_cast<std::size_t>(std::max(1, culture.higherGroupSize));
    // Written from the units upward: a separator after the first group, then after every higher group.
    std::string reversed;
    std::size_t written = 0;
    std::size_t nextBreak = first;
    const std::string separator(culture.groupSeparator.rbegin(), culture.groupSeparator.rend());
    do {
        if (written == nextBreak) {
            reversed += separator;
            nextBreak += higher;
        }
        reversed.push_back(static_cast<char>('0' + magnitude % 10));
        ++written;
        magnitude /= 10;
    } while (magnitude != 0);
    std::string text(reversed.rbegin(), reversed.rend());
    return value < 0 ? culture.negativeSign + text : text;
}

}  // namespace engine
