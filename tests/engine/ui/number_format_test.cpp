#include "engine/ui/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(NumberFormatTest, N0GroupsThousandsByTheCulture) {
    struct Case {
        const char* language;
        std::int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {"English", 0, "0"},
        {"English", 999, "999"},
        {"English", 1500, "1,500"},
        {"English", 1234567, "1,234,567"},
        {"English", -1500, "-1,500"},
        {"English", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
        {"German", 1500, "1.500"},
        {"Spanish", 1234567, "1.234.567"},
        {"French", 1500, "1\u202F500"},
        {"Russian", 1500, "1\u00A0500"},
        {"Hindi", 1234567, "12,34,567"},
        {"Klingon", 1500, "1,500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatN0(c.value, Culture::ForLanguage(c.language)), c.text)
            << c.language << " " << c.value;
}

TEST(NumberFormatTest, TheCurrentCultureIsUsedUnlessOneIsGiven) {
    EXPECT_EQ(FormatN0(1500), "1,500");
    Culture::SetCurrent(Culture::ForLanguage("German"));
    EXPECT_EQ(FormatN0(1500), "1.500");
    Culture::SetCurrent(Culture{});
}

}  // namespace
}  // namespace engine
