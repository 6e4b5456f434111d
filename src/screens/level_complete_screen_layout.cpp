#include <string>

#include "engine/scene/game_object.h"
#include "screens/button_kit.h"
#include "screens/icons.h"
#include "screens/layout_kit.h"
#include "screens/level_complete_screen_controller.h"
#include "screens/screen_layouts.h"
#include "screens/screen_motion.h"
#include "screens/screen_style.h"

namespace {

constexpr glm::vec2 kCard{900.0f, 1180.0f};
constexpr float kCherry = 190.0f;
constexpr float kCherrySpacing = 250.0f;

void BuildCherries(engine::GameObject& card, LevelCompleteScreenController& screen) {
    engine::GameObject& row =
        layout::Element(card, "Cherries", layout::Top({kCard.x, kCherry + 40.0f}, 170.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at{kCherrySpacing * static_cast<float>(i - 1), i == 1 ? 24.0f : 0.0f};
        // The empty slot shows what was missed.
        engine::GameObject& slot = layout::Element(row, "Slot" + std::to_string(i + 1),
                                                   layout::Center(glm::vec2(kCherry + 20.0f), at));
        layout::Decorate(slot, style::kGlacier, engine::ImageShape::Ellipse);
        engine::GameObject& cherry =
            icons::Cherry(row, "Cherry" + std::to_string(i + 1), layout::Center(glm::vec2(kCherry), at));
        motion::PopIn(cherry);
        screen.playCherriesImages.push_back(&cherry);
    }
}

void BuildEarnings(engine::GameObject& card, LevelCompleteScreenController& screen) {
    engine::GameObject& earned =
        layout::Element(card, "Earned", {{0.5f, 1.0f}, {40.0f, -440.0f}, {520.0f, 150.0f}});
    icons::Coin(earned, "Coin", {{0.0f, 0.5f}, {30.0f, 0.0f}, glm::vec2(120.0f)});
    layout::Label(
        earned, "Plus", {{0.0f, 0.5f}, {170.0f, 0.0f}, {70.0f, 150.0f}}, "+",
        {style::kHeadingType, style::kCoinInk, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    screen.playCoinsText = &layout::Label(
        earned, "Coins", {{0.0f, 0.5f}, {240.0f, 0.0f}, {260.0f, 150.0f}}, "0",
        {style::kHeadingType + 12.0f, style::kCoinInk, engine::TextAlignment::MiddleLeft, style::kBoldFont});

    // The balances, small, side by side.
    const glm::vec2 pill{330.0f, 120.0f};
    engine::GameObject& coins = layout::Card(card, "Balance.Coins", {{0.5f, 1.0f}, {-185.0f, -640.0f}, pill},
                                             style::kSnow, pill.y * 0.5f);
    icons::Coin(coins, "Icon", {{0.0f, 0.5f}, {18.0f, 0.0f}, glm::vec2(84.0f)});
    screen.playerCoinsText = &layout::Label(
        coins, "Value", {{1.0f, 0.5f}, {-28.0f, 0.0f}, {200.0f, pill.y}}, "0",
        {style::kLabelType, style::kDeepIce, engine::TextAlignment::MiddleRight, style::kBoldFont});
    engine::GameObject& lives = layout::Card(card, "Balance.Lives", {{0.5f, 1.0f}, {185.0f, -640.0f}, pill},
                                             style::kSnow, pill.y * 0.5f);
    icons::Heart(lives, "Icon", {{0.0f, 0.5f}, {18.0f, 0.0f}, glm::vec2(84.0f)});
    screen.playerLivesText = &layout::Label(
        lives, "Value", {{1.0f, 0.5f}, {-28.0f, 0.0f}, {200.0f, pill.y}}, "0",
        {style::kLabelType, style::kDeepIce, engine::TextAlignment::MiddleRight, style::kBoldFont});

    // Under the balances, what the coins buy.
    screen.hintCostText = &layout::Label(
        card, "HintCost", {{0.5f, 1.0f}, {0.0f, -780.0f}, {760.0f, 64.0f}}, "",
        {style::kLabelType - 12.0f, style::kCoinInk, engine::TextAlignment::MiddleCenter, style::kBoldFont});
}

void BuildButtons(engine::GameObject& card, LevelCompleteScreenController& screen) {
    const float up = 110.0f;
    screen.mainMenuButton = &buttons::Round(
        card, "LevelComplete.MainMenu", {{0.5f, 0.0f}, {-270.0f, up + 20.0f}, glm::vec2(style::kIconButton)},
        {style::kIce, icons::kHome, 96.0f, style::kSnow});
    screen.tryAgainButton = &buttons::Round(
        card, "LevelComplete.TryAgain", {{0.5f, 0.0f}, {-70.0f, up + 20.0f}, glm::vec2(style::kIconButton)},
        {style::kIce, icons::kRetry, 96.0f, style::kSnow});
    screen.continueButton = &buttons::Round(
        card, "LevelComplete.Continue", {{0.5f, 0.0f}, {200.0f, up}, glm::vec2(style::kBigButton - 40.0f)},
        {style::kGo, icons::kPlay, 100.0f, style::kSnow, true});
}

}  // namespace

// A card over the veiled board: a ribbon with the good news, the cherries of the play in their slots, the
// coins earned, the balances, and home, again and on along the bottom.
LevelCompleteScreenController& BuildLevelCompleteScreen(engine::GameObject& parent) {
    engine::GameObject& root = layout::ScreenRoot(parent, "LevelComplete");
    auto& screen = root.AddComponent<LevelCompleteScreenController>();
    layout::Paint(layout::Stretched(root, "Veil"), style::kDim);

    engine::GameObject& card = layout::Card(root, "Card", layout::Center(kCard, {0.0f, 40.0f}), style::kFrost,
                                            style::kCornerRadius + 16.0f);
    motion::PopIn(*card.Parent());
    engine::GameObject& ribbon = layout::Card(card, "Ribbon", layout::Top({760.0f, 170.0f}, -70.0f),
                                              style::kIce, style::kCornerRadius);
    layout::KeyLabel(
        ribbon, "Title", layout::Center({720.0f, 170.0f}), "Screen.LevelComplete.Title",
        {style::kHeadingType, style::kSnow, engine::TextAlignment::MiddleCenter, style::kBoldFont});

    BuildCherries(card, screen);
    BuildEarnings(card, screen);
    BuildButtons(card, screen);
    return screen;
}
