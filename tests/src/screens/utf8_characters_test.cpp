#include "screens/utf8_characters.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8CharactersTest, EachCharacterIsWholeAndABrokenSequenceLosesNoByte) {
    using Letters = std::vector<std::string>;
    EXPECT_EQ(Utf8Characters("12"), (Letters{"1", "2"}));
    EXPECT_EQ(Utf8Characters("1º"), (Letters{"1", "º"}));
    EXPECT_EQ(Utf8Characters("¿Sí?"), (Letters{"¿", "S", "í", "?"}));
    EXPECT_EQ(Utf8Characters("a\xC3"), (Letters{"a", "\xC3"}));  // Cut short at the end.
    EXPECT_EQ(Utf8Characters("\xE2\x82"
                             "b"),
              (Letters{"\xE2", "\x82", "b"}));  // Cut short before a letter.
    EXPECT_TRUE(Utf8Characters("").empty());
}

}  // namespace
