// The texts of numbers are the same with and without the standard library's floating-point to_chars and
// from_chars (the web build has neither): the stand-ins are held to the standard forms here.
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// The reference text: to_chars without a format or precision gives the fewest characters that read
// back to the same value, and takes fixed notation when fixed and scientific are equally long.
template <typename T>
std::string StandardShortest(T value) {
    char buffer[64];
    // to_chars writes no terminating zero, so the text's end comes from the returned pointer.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

TEST(NumberTextTest, TheStandInWritesEveryNumberAsToCharsDoes) {
    // Several values sit where the notation changes: 100000 becomes 1e+05 (five characters against
    // six) while 123456 stays fixed, and 0.0001 becomes 1e-04 while 0.001 stays fixed because both
    // forms take five.
    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f,
                            3.0f,
                            1.5f,
                            0.1f,
                            -2.75f,
                            0.3f,
                            16.14f,
                            -11.14f,
                            1.0167f,
                            100000.0f,
                            123456.0f,
                            1234567.0f,
                            1e7f,
                            1e20f,
                            1.5e-5f,
                            0.0001f,
                            0.001f,
                            1e-10f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            1.0f / 3.0f,
                            2.0f / 3.0f,
                            1.0f / 60.0f};
    // max_digits10 is 9 for float, enough to tell any two floats apart, yet 0.1f must come out as
    // 0.1 and not as its nine-digit form 0.100000001.
    for (const float value : floats)
        EXPECT_EQ(engine::detail::ShortestTextByPrintf(value, std::numeric_limits<float>::max_digits10),
                  StandardShortest(value))
            << value;
    // 0.1 + 0.2 needs all 17 digits, 0.30000000000000004, whereas 0.1 needs one.
    const double doubles[] = {0.0,       1.0,     0.1,        1.0167,
                              0.1 + 0.2, 1e100,   1e-300,     123456789012345678.0,
                              1.0 / 3.0, -2.5e-7, 20261222.0, std::numeric_limits<double>::max()};
    for (const double value : doubles)
        EXPECT_EQ(engine::detail::ShortestTextByPrintf(value, std::numeric_limits<double>::max_digits10),
                  StandardShortest(value))
            << value;
    EXPECT_EQ(engine::ShortestText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(engine::ShortestText(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(NumberTextTest, TheStandInReadsWhatFromCharsReadsAndRefusesTheRest) {
    const struct {
        const char* text;
        bool fixedOnly;
    } cases[] = {
        {"1.5", false},   {"-0.25", true}, {"3", true},     {".5", false},    {"5.", false},
        {"1e3", false},   {"1e3", true},   {"1E-2", false}, {"+1", false},    {" 1", false},
        {"1 ", false},    {"0x10", false}, {"", false},     {"-", false},     {"abc", false},
        {"1.2.3", false}, {"1e", false},   {"--1", false},  {"1e999", false}, {"-1e999", false},
        {"inf", false},   {"nan", false},  {"16.14", true},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        float standard = 0.0f;
        // from_chars may stop early and still report success: with the fixed format, 1e3 reads as
        // 1 and stops at the e.
        const auto [stop, error] =
            std::from_chars(text.data(), text.data() + text.size(), standard,
                            c.fixedOnly ? std::chars_format::fixed : std::chars_format::general);
        // Only a text used up to its last character counts as read, so "1 " and "1.2.3" are
        // refused although their beginnings are numbers.
        const bool standardReads = !text.empty() && error == std::errc() && stop == text.data() + text.size();
        const bool standardOutOfRange =
            error == std::errc::result_out_of_range && stop == text.data() + text.size();
        bool outOfRange = false;
        const auto read = engine::detail::ReadNumberByStrtod(text, c.fixedOnly, true, &outOfRange);
        EXPECT_EQ(read.has_value(), standardReads) << '"' << text << '"';
        EXPECT_EQ(outOfRange, standardOutOfRange) << '"' << text << '"';
        // NaN never equals itself, so for "nan" only the acceptance is compared, not the value.
        if (read && standardReads && !std::isnan(standard)) {
            EXPECT_EQ(static_cast<float>(*read), standard) << '"' << text << '"';
        }
    }
}

}  // namespace
