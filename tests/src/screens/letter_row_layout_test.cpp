/*
 * Checks how a row of letters is measured and placed: each slot gets the width its font gives the
 * letter, the row is centred in its rectangle, and a row too wide is set in smaller type. The
 * fixture writes a small measure file of its own so that the widths are round numbers, then builds
 * a canvas, a row and one child per letter. Spell adds the letters and lays them out; a change
 * made after it shows only after another Layout call. The last two tests ask for the letter widths
 * directly, once with a broken file and once with the shipped one.
 */
#include "screens/letter_row_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/font_advances.h"
#include "support/scoped_assets.h"

namespace {

// A face of 1000 units to the em whose "i" moves the pen 300 units and whose "W" a whole em; at a
// font size of 117 an em is 100 canvas units.
constexpr const char* kAdvances = R"({"Face": {"unitsPerEm": 1000, "advances": {"105": 300, "87": 1000}}})";

// The members are initialised in the order they are declared, before the constructor's body: the
// scene has to precede the canvas, the canvas the row, and the row the layout, since each is made
// from the one before it.
class LetterRowLayoutTest : public ::testing::Test {
protected:
    LetterRowLayoutTest() {
        assets.Write("Fonts/Advances.json", kAdvances);
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        auto& rectangle = row.AddComponent<engine::RectTransform>();
        rectangle.SetSize({1000.0f, 200.0f});
        layout.fontSize = 117.0f;
    }

    // Slots are created in reading order and their texts kept in the same order, so slots[i] is
    // the i-th letter. Layout runs once, after the last letter, because each position depends on
    // the total width.
    void Spell(const std::vector<std::string>& letters) {
        for (const std::string& character : letters) {
            engine::GameObject& slot = row.CreateChild("Letter");
            slot.AddComponent<engine::RectTransform>();
            auto& text = slot.AddComponent<engine::Text>();
            text.text = character;
            text.font = "Face";
            slots.push_back(&text);
        }
        layout.Layout();
    }
    engine::Rect Slot(std::size_t i) const { return slots[i]->Rectangle()->LocalRect(); }
    // The anchored position is taken as the slot's centre, so half the width is subtracted to get
    // its left edge. Positions count from the row's centre, which makes the left half negative.
    float Left(std::size_t i) const {
        return slots[i]->Rectangle()->anchoredPosition.x - Slot(i).Size().x / 2;
    }

    ScopedAssets assets;
    engine::Scene scene;
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    engine::GameObject& row = canvas.CreateChild("Row");
    LetterRowLayout& layout = row.AddComponent<LetterRowLayout>();
    std::vector<engine::Text*> slots;
};

TEST_F(LetterRowLayoutTest, EachLetterTakesItsOwnWidthAndTheRowStandsCentred) {
    Spell({"W", "i", "x", "W"});
    // "x" has no measure: it takes the fallback width.
    const float widths[] = {100.0f, 30.0f, font_advances::kFallbackEm * 100.0f, 100.0f};
    // The widths add up to 290, so the row starts at -145 and the slots at -145, -45, -15 and 45,
    // the last one ending at 145.
    float left = -(100.0f + 30.0f + 60.0f + 100.0f) / 2.0f;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Slot(i).Size().x, widths[i], 1e-3f);
        EXPECT_NEAR(Left(i), left, 1e-3f) << "each slot starts where the one before it ends";
        EXPECT_FLOAT_EQ(slots[i]->fontSize, 117.0f);
        left += widths[i];
    }
}

TEST_F(LetterRowLayoutTest, ARowTooWideForItsRectangleSetsEveryLetterSmallerUntilItFits) {
    // The size has to be set before Spell, which does the layout. At full size the letters need
    // 100 + 30 + 100 = 230 units, twice the 115 there are, so the type is halved from 117 to 58.5
    // and the "i" from 30 to 15.
    row.GetComponent<engine::RectTransform>()->SetSize({115.0f, 200.0f});
    Spell({"W", "i", "W"});
    EXPECT_NEAR(Left(0), -57.5f, 1e-3f);
    EXPECT_NEAR(Left(2) + Slot(2).Size().x, 57.5f, 1e-3f);
    EXPECT_NEAR(Slot(1).Size().x, 15.0f, 1e-3f);
    for (const engine::Text* letter : slots) EXPECT_FLOAT_EQ(letter->fontSize, 58.5f);
}

TEST_F(LetterRowLayoutTest, AHiddenSlotTakesNoRoom) {
    Spell({"W", "W", "i"});
    slots[1]->GetGameObject().SetActive(false);
    // Spell placed all three letters, 230 units from -115 on. Without the middle one 130 are left,
    // so the row now starts at -65 and the "i" follows the first "W" at 35.
    layout.Layout();
    EXPECT_NEAR(Left(0), -65.0f, 1e-3f);
    EXPECT_NEAR(Left(2), 35.0f, 1e-3f);
}

TEST(FontAdvancesTest, AMeasureFileThatCannotBeReadIsLoggedOnceAndLettersTakeTheFallback) {
    engine::LogCapture log;
    ScopedAssets assets;
    // The text breaks off after the key, so it is not valid JSON.
    assets.Write("Fonts/Advances.json", "{\"Face\": ");
    EXPECT_FLOAT_EQ(font_advances::EmWidth("Face", "i"), font_advances::kFallbackEm);
    EXPECT_FLOAT_EQ(font_advances::EmWidth("", "W"), font_advances::kFallbackEm);
    // Two lookups with different faces leave a single error, so a failed read is not reported
    // again for each letter that is measured.
    ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(engine::LogLevel::Error)[0].find("Fonts/Advances.json"), std::string::npos);
}

TEST(FontAdvancesTest, TheShippedMeasuresAreTheFontsOwn) {
    // DejaVu Sans Bold: "i" 702 and "W" 2259 units of 2048 to the em.
    EXPECT_NEAR(font_advances::EmWidth("DejaVuSans-Bold", "i"), 702.0f / 2048.0f, 1e-6f);
    // This letter is wider than an em, about 1.10 of one, so a width must not be capped at 1.
    EXPECT_NEAR(font_advances::EmWidth("DejaVuSans-Bold", "W"), 2259.0f / 2048.0f, 1e-6f);
}

}  // namespace
