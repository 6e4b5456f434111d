/*
 * Runs header blocks through AmbiguityIn and checks that it takes the plain ones and refuses the
 * ambiguous ones for the expected reason. One table holds the rows, and one loop judges them: a
 * row without a refusal must give no result, and a row with one must give a reason containing that
 * phrase. Most rows pass only their own header lines to Block, which puts the same valid start
 * before them.
 */
#include "backend/server/header_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace backend::server {
namespace {

using namespace std::string_literals;

// A header block as the server cuts it: through the last header line's CR LF, without the blank line.
std::string Block(const std::string& lines) {
    return "POST /v1/login/custom-id HTTP/1.1\r\nHost: a\r\n" + lines;
}

TEST(HeaderChecks, RefusesWhatTwoReadersCouldTakeTwoWays) {
    struct Case {
        const char* what;
        std::string block;
        const char* refusal;  // a part of the reason; null when the block is taken
    };
    // Rows with a NUL need the s suffix: as a plain literal, "X-A: a\0b\r\n" would end at the NUL
    // and arrive as "X-A: a".
    const std::vector<Case> cases{
        {"a plain request", Block("Content-Length: 5\r\n"), nullptr},
        {"a chunked request", Block("Transfer-Encoding: chunked\r\n"), nullptr},
        {"chunked in capitals", Block("Transfer-Encoding: Chunked\r\n"), nullptr},
        {"the same length twice", Block("Content-Length: 5\r\nContent-Length: 5\r\n"), nullptr},
        {"a value with a colon in it", Block("Origin: http://a:1\r\n"), nullptr},
        {"two lengths that differ", Block("Content-Length: 5\r\ncontent-length: 6\r\n"), "differ"},
        {"a list of lengths that differ", Block("Content-Length: 5, 6\r\n"), "differ"},
        {"a length and chunked", Block("Content-Length: 5\r\nTransfer-Encoding: chunked\r\n"),
         "both Content-Length and Transfer-Encoding"},
        {"chunked, then a length", Block("Transfer-Encoding: chunked\r\nContent-Length: 5\r\n"),
         "both Content-Length and Transfer-Encoding"},
        {"a coding other than chunked", Block("Transfer-Encoding: gzip, chunked\r\n"), "not just"},
        {"chunked twice", Block("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n"), "not just"},
        {"a coding disguised by a character", Block("Transfer-Encoding: xchunked\r\n"), "not just"},
        {"a line without a colon", Block("Content-Length 5\r\n"), "header line 2 has no colon"},
        {"a folded line", Block("X-A: 1\r\n continued\r\n"), "folded"},
        {"a tab-folded line", Block("X-A: 1\r\n\tContent-Length: 9\r\n"), "folded"},
        {"space before the colon", Block("Content-Length : 5\r\n"), "before its colon"},
        {"no name", Block(": 5\r\n"), "before its colon"},
        {"a NUL in a value", Block("X-A: a\0b\r\n"s), "NUL"},
        {"a NUL in the request line", "POST /v1\0 HTTP/1.1\r\n"s, "line 0 holds a NUL"},
        {"a lone LF inside a line", Block("X-A: a\nContent-Length: 9\r\n"), "CR or LF"},
        {"a lone CR inside a line", Block("X-A: a\rb\r\n"), "CR or LF"},
        {"a block that does not end its line", Block("X-A: a"), "does not end"},
    };
    for (const Case& c : cases) {
        const auto refusal = AmbiguityIn(c.block);
        if (!c.refusal) {
            EXPECT_FALSE(refusal.has_value()) << c.what << ": " << refusal.value_or("");
        } else {
            // Stops the whole test here, because the next line dereferences the optional; the
            // EXPECT checks let later rows run.
            ASSERT_TRUE(refusal.has_value()) << c.what;
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << c.what << ": " << *refusal;
        }
    }
}

}  // namespace
}  // namespace backend::server
