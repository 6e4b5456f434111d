#include "engine/frontend/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::frontend {
namespace {

TEST(Utf8Test, DecodesEveryLengthAndMarksWhatIsNoCharacter) {
    const struct {
        std::string text;
        std::u32string characters;
    } cases[] = {
        {"Thaw", U"Thaw"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},  // été
        {"\xE2\x9A\x99", U"\u2699"},              // The settings gear.
        {"\xF0\x9F\xA7\x8A", U"\U0001F9CA"},
        {"a\xFFz", U"a\uFFFDz"},          // No lead byte.
        {"a\xE2\x9A", U"a\uFFFD\uFFFD"},  // Cut short at the end.
        {"\xC3z", U"\uFFFDz"},            // A lead byte without its follower.
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.characters) << c.text;
}

// Every character 10 pixels wide and a space 5, so that the lines can be worked out by hand.
SetCharacter Even(char32_t c) { return {0, c, c == U' ' ? 5 : 10}; }

// The lines as text, "|" between them, and their widths.
std::string Shown(const std::vector<TextLine>& lines, std::vector<int>& widths) {
    std::u32string shown;
    for (const TextLine& line : lines) {
        if (&line != &lines.front()) shown += U'|';
        for (const PlacedCharacter& placed : line.characters) shown += placed.drawn;
        widths.push_back(line.width);
    }
    std::string out;
    for (const char32_t c : shown) {
        // Only what the cases hold: ASCII and two-byte characters.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TEST(TextLayoutTest, LinesBreakAtSpacesInsideLongWordsAndAtNewLinesAndLoseTheirTrailingSpaces) {
    const struct {
        const char* text;
        int wrapWidth;
        const char* lines;
        std::vector<int> widths;
    } cases[] = {
        {"Slide home", 0, "Slide home", {95}},
        {"Slide home", 60, "Slide|home", {50, 40}},
        {"Slide home", 95, "Slide home", {95}},  // Exactly as wide as the line still fits.
        // A word wider than the line breaks where the line ends; the word before it moves down whole.
        {"a Thawing b", 30, "a|Tha|win|g b", {10, 30, 30, 25}},
        {"Thaw   ", 0, "Thaw", {40}},
        {"two  \nlines", 0, "two|lines", {30, 50}},
        {"\n", 0, "|", {0, 0}},
        {"ab    cd", 40, "ab|cd", {20, 20}},  // The spaces where the line breaks stay behind and go.
        {"W", 5, "W", {10}},                  // A line always takes one character.
        {"WW", 5, "W|W", {10, 10}},
        // Each language's letters are one character each, whatever their bytes.
        {"Zu wenige Kirschen", 100, "Zu wenige|Kirschen", {85, 80}},
        {"Tu pars d\xC3\xA9j\xC3\xA0 ?", 70, "Tu pars|d\xC3\xA9j\xC3\xA0 ?", {65, 55}},
        {"\xC2\xBFYa te vas?", 0, "\xC2\xBFYa te vas?", {100}},
        {"Voc\xC3\xAA quer mesmo sair?", 110, "Voc\xC3\xAA quer|mesmo sair?", {85, 105}},
    };
    for (const auto& c : cases) {
        std::vector<int> widths;
        EXPECT_EQ(Shown(LayOutLines(DecodeUtf8(c.text), c.wrapWidth, Even), widths), c.lines) << c.text;
        EXPECT_EQ(widths, c.widths) << c.text;
    }
}

TEST(TextLayoutTest, EachCharacterKeepsTheFontAndTheStandInItWasSetWith) {
    // The gear comes from a second font; a character no font has is drawn as a question mark.
    const auto set = [](char32_t c) -> SetCharacter {
        if (c == U'\u2699') return {1, c, 20};
        if (c == U'\U0001F9CA') return {0, U'?', 10};
        return Even(c);
    };
    const std::vector<TextLine> lines = LayOutLines(U"a \u2699\U0001F9CA", 0, set);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<PlacedCharacter>& placed = lines[0].characters;
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[2].font, 1);
    EXPECT_EQ(placed[2].x, 15);
    EXPECT_EQ(placed[3].drawn, U'?');
    EXPECT_EQ(placed[3].x, 35);
    EXPECT_EQ(lines[0].width, 45);
}

TEST(TextLayoutTest, ALineStartsWhereItsAlignmentPutsIt) {
    const struct {
        int lineWidth;
        TextAlign align;
        int left;
    } cases[] = {
        {40, TextAlign::Left, 0},    {40, TextAlign::Center, 30}, {40, TextAlign::Right, 60},
        {41, TextAlign::Center, 29}, {100, TextAlign::Center, 0}, {100, TextAlign::Right, 0},
    };
    for (const auto& c : cases) {
        TextLine line;
        line.width = c.lineWidth;
        EXPECT_EQ(LineLeft(line, 100, c.align), c.left) << c.lineWidth << " " << static_cast<int>(c.align);
    }
}

}  // namespace
}  // namespace engine::frontend
