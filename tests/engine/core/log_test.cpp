/*
 * Checks that the log writes control characters, except tab and newline, and bytes that are not
 * valid UTF-8 as \xNN with two upper-case hex digits, first in the escaping function alone, then
 * in a warning read back through a capture.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What comes from outside reaches the log as text any reader can show, and text that already is stays
// as it was.
TEST(LogEscaping, BytesThatAreNotTextAreWrittenAsHexAndTextStays) {
    struct Case {
        std::string raw;
        std::string logged;
    };
    const Case cases[] = {
        {"plain text, with a tab\tand a line\nbreak", "plain text, with a tab\tand a line\nbreak"},
        {"Zürich ☃ 😀", "Zürich ☃ 😀"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"bell\a and escape\x1b[31m red", "bell\\x07 and escape\\x1B[31m red"},
        {"carriage\rreturn", "carriage\\x0Dreturn"},
        {"delete\x7f", "delete\\x7F"},
        {"latin-1 caf\xe9", "latin-1 caf\\xE9"},
        {"cut short \xe2\x98", "cut short \\xE2\\x98"},
        {"overlong \xc0\xaf and \xe0\x80\xaf", "overlong \\xC0\\xAF and \\xE0\\x80\\xAF"},
        {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
        {"past the last code point \xf4\x90\x80\x80", "past the last code point \\xF4\\x90\\x80\\x80"},
        {"a lone continuation \x80 byte", "a lone continuation \\x80 byte"},
    };
    for (const Case& test : cases) EXPECT_EQ(engine::EscapedForLog(test.raw), test.logged) << test.logged;
}

TEST(LogEscaping, ACaptureSeesTheLineAsItIsWrittenAtItsLevel) {
    engine::LogCapture capture;
    // The console switch is static, so it outlives this test and is turned back on before the
    // check; the capture gets the line even while it is off.
    engine::Log::SetConsoleEnabled(false);
    // The length 14 counts twelve characters and two bytes; without it the string would end before
    // the zero byte.
    engine::Log::Warning(std::string("stored text \xff\x00", 14));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(capture.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"stored text \\xFF\\x00"});
}

}  // namespace
