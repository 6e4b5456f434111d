#include "engine/frontend/font_set.h"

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

class FontSetTest : public ::testing::Test {
protected:
    FontSet fonts{THAW_FONTS_DIR};
};

TEST_F(FontSetTest, TheBoldFaceFallsBackToTheRegularAndTheOtherFaces) {
    EXPECT_EQ(fonts.Chain("DejaVuSans-Bold"),
              (std::vector<std::string>{"DejaVuSans-Bold", "DejaVuSans", "DejaVuSansMono", "DejaVuSerif"}));
    EXPECT_EQ(fonts.Chain("").front(), "DejaVuSans");
    EXPECT_EQ(fonts.Chain("NoSuchFont").front(), "DejaVuSans") << "a font without a file is never tried";
}

TEST_F(FontSetTest, ACharacterNoFontHasIsReportedMissing) {
    EXPECT_TRUE(fonts.MissingGlyphs("", "Thaw \u2699").empty());
    EXPECT_EQ(fonts.MissingGlyphs("DejaVuSans-Bold", "ice \U0001F9CA"), std::vector<char32_t>{U'\U0001F9CA'});
}

TEST_F(FontSetTest, LongTextWrapsAtSpacesWithinTheWidth) {
    const TextBlock one = fonts.Render("", 24, "Slide home", 0, TextAlign::Left);
    EXPECT_EQ(one.lineCount, 1);
    const TextBlock wrapped =
        fonts.Render("", 24, "Slide home before you melt", one.image.width, TextAlign::Left);
    EXPECT_GE(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.image.width, one.image.width);
    EXPECT_GT(wrapped.image.height, one.image.height);
    // A word wider than the line is broken where the line ends, so nothing stands out of the rectangle.
    const TextBlock word = fonts.Render("", 24, "a Thawing b", 30, TextAlign::Left);
    EXPECT_GT(word.lineCount, 3);
    EXPECT_LE(word.image.width, 30);
    EXPECT_EQ(fonts.Render("", 24, "", 100, TextAlign::Left).image.width, 0);
    EXPECT_EQ(fonts.Render("", 24, "two\nlines", 0, TextAlign::Left).lineCount, 2);
}

// The first and last columns that have ink, in the given rows.
std::pair<int, int> InkColumns(const RgbaImage& image, int fromRow, int toRow) {
    int first = image.width;
    int last = -1;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y)[3] > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(FontSetTest, ShortLinesAlignWithinTheWidestLine) {
    const std::string text = "a\nwide line";
    const TextBlock left = fonts.Render("", 32, text, 0, TextAlign::Left);
    const TextBlock right = fonts.Render("", 32, text, 0, TextAlign::Right);
    const TextBlock centre = fonts.Render("", 32, text, 0, TextAlign::Center);
    const int firstLine = left.image.height / 2;
    EXPECT_LT(InkColumns(left.image, 0, firstLine).first, 6);
    EXPECT_GT(InkColumns(right.image, 0, firstLine).second, right.image.width - 6);
    const auto [from, to] = InkColumns(centre.image, 0, firstLine);
    EXPECT_NEAR((from + to) / 2.0, centre.image.width / 2.0, 4.0);
}

}  // namespace
}  // namespace engine::frontend
