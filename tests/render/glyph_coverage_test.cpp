// Every character the screens show has a glyph in the font it is shown in, or in a fallback: the icons
// on the buttons and every text of the localization tables, in the regular and the bold face.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/frontend/font_set.h"
#include "screens/icons.h"
#include "screens/screen_style.h"

namespace {

TEST(GlyphCoverageTest, EveryIconAndEveryLocalizedTextHasItsGlyphs) {
    std::string shown = std::string(icons::kPlay) + icons::kPause + icons::kHome + icons::kRetry +
                        icons::kSettings + icons::kClose + icons::kUp + icons::kDown + icons::kOn +
                        icons::kOff + icons::kMusic + icons::kSound + icons::kStar;
    const std::filesystem::path tables = engine::Assets::Root() / "Localization";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tables)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        shown += text.str();
        ++files;
    }
    ASSERT_GT(files, 0);
    engine::frontend::FontSet fonts(engine::Assets::Root() / "Fonts");
    for (const std::string& font : {std::string(), std::string(style::kBoldFont)}) {
        std::string missing;
        for (const char32_t c : fonts.MissingGlyphs(font, shown)) missing += " U+" + std::to_string(c);
        EXPECT_EQ(missing, "") << "characters without a glyph in \"" << font << "\" or its fallbacks";
    }
}

}  // namespace
