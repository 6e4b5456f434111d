#include "engine/frontend/font_set.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "support/scoped_assets.h"

#include <string>
#include <vector>

namespace engine::frontend {
namespace {

class FontSetTest : public ::testing::Test {
protected:
    FontSet fonts{Assets::Root() / "Fonts"};
};

TEST(FontChainTest, TheBoldFaceFallsBackToTheOtherFacesWhoseFilesAreThereInTheirOrder) {
    const ScopedAssets assets;
    for (const char* face : {"DejaVuSans-Bold", "DejaVuSans", "DejaVuSerif"})
        assets.Write(std::string("Fonts/") + face + ".ttf", "");
    const FontSet fonts(Assets::Root() / "Fonts");
    EXPECT_EQ(fonts.Chain("DejaVuSans-Bold"),
              (std::vector<std::string>{"DejaVuSans-Bold", "DejaVuSans", "DejaVuSerif"}));
    EXPECT_EQ(fonts.Chain(""), (std::vector<std::string>{"DejaVuSans", "DejaVuSerif"}));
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

// The sizes SDL_ttf gave these blocks, which the screens' layouts were made for.
TEST_F(FontSetTest, BlocksKeepTheSizesTheScreensWereLaidOutFor) {
    const struct {
        const char* font;
        int pixelSize;
        const char* text;
        int wrapWidth;
        int width, height, lineCount;
    } cases[] = {
        {"", 24, "Slide home before you melt", 0, 335, 28, 1},
        {"", 24, "Slide home before you melt", 150, 135, 84, 3},
        {"DejaVuSans-Bold", 31, "Zu wenige Kirschen", 0, 343, 37, 1},
        {"DejaVuSans-Bold", 31, "Zu wenige Kirschen", 200, 181, 74, 2},
        {"", 13, "Tu pars d\u00e9j\u00e0 ?", 0, 91, 16, 1},
        {"DejaVuSans-Bold", 57, "\u00a1Nivel superado!", 0, 537, 67, 1},
        {"", 17, "\u2699 \u25B6", 0, 33, 20, 1},  // The gear and the play sign come from the other faces.
        {"DejaVuSans-Bold", 40, "Level 80", 0, 189, 47, 1},
        {"", 9, "Thaw", 0, 25, 11, 1},
        {"", 100, "W", 0, 99, 117, 1},
    };
    for (const auto& c : cases) {
        const TextBlock block = fonts.Render(c.font, c.pixelSize, c.text, c.wrapWidth, TextAlign::Left);
        EXPECT_EQ(block.image.width, c.width) << c.text << " at " << c.pixelSize;
        EXPECT_EQ(block.image.height, c.height) << c.text << " at " << c.pixelSize;
        EXPECT_EQ(block.lineCount, c.lineCount) << c.text << " at " << c.pixelSize;
    }
}

TEST(FontFaceTest, AFileThatIsNoFontIsRefusedWithItsReason) {
    std::string error;
    EXPECT_EQ(FontFace::FromBytes({}, error), nullptr);
    EXPECT_EQ(error, "it holds no TrueType font");
    EXPECT_EQ(FontFace::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, error), nullptr);
    EXPECT_EQ(FontFace::Open("/no/such/font.ttf", error), nullptr);
    EXPECT_EQ(error, "the file cannot be read");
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
