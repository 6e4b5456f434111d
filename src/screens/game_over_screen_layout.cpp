#include "engine/scene/game_object.h"
#include "platform/localized_text.h"
#include "screens/button_kit.h"
#include "screens/game_over_screen_controller.h"
#include "screens/icons.h"
#include "screens/layout_kit.h"
#include "screens/screen_layouts.h"
#include "screens/screen_motion.h"
#include "screens/screen_style.h"

namespace {

constexpr glm::vec2 kCard{860.0f, 940.0f};

// What is left of a zero that melted: a puddle with a last drop above it.
void BuildPuddle(engine::GameObject& card) {
    engine::GameObject& puddle = layout::Element(card, "Puddle", layout::Top({520.0f, 240.0f}, 170.0f));
    const auto shape = [&puddle](const char* name, glm::vec2 size, glm::vec2 at, engine::Color color) {
        layout::Decorate(layout::Element(puddle, name, layout::Center(size, at)), color,
                         engine::ImageShape::Ellipse);
    };
    shape("Pool", {460.0f, 110.0f}, {0.0f, -50.0f}, style::kGlacier);
    shape("Shine", {220.0f, 34.0f}, {-60.0f, -36.0f}, style::kFrost);
    shape("Drop", {70.0f, 90.0f}, {120.0f, 60.0f}, style::kIce);
    shape("Droplet", {34.0f, 42.0f}, {-150.0f, 30.0f}, style::kIce);
}

}  // namespace

// A card over the veiled board with a warm ribbon, the puddle, a word of comfort, and home or again.
GameOverScreenController& BuildGameOverScreen(engine::GameObject& parent) {
    engine::GameObject& root = layout::ScreenRoot(parent, "GameOver");
    auto& screen = root.AddComponent<GameOverScreenController>();
    layout::Paint(layout::Stretched(root, "Veil"), style::kDim);

    engine::GameObject& card = layout::Card(root, "Card", layout::Center(kCard, {0.0f, 40.0f}), style::kFrost,
                                            style::kCornerRadius + 16.0f);
    motion::PopIn(*card.Parent());
    engine::GameObject& ribbon = layout::Card(card, "Ribbon", layout::Top({700.0f, 170.0f}, -70.0f),
                                              style::kCherry, style::kCornerRadius);
    screen.titleText =
        layout::KeyLabel(
            ribbon, "Title", layout::Center({660.0f, 170.0f}), "Screen.GameOver.Title",
            {style::kHeadingType, style::kSnow, engine::TextAlignment::MiddleCenter, style::kBoldFont})
            .GetGameObject()
            .GetComponent<LocalizedText>();

    BuildPuddle(card);
    screen.contentText =
        layout::KeyLabel(card, "Content", layout::Top({720.0f, 180.0f}, 400.0f), "Screen.GameOver.Content",
                         {style::kLabelType, style::kDeepIce, engine::TextAlignment::MiddleCenter, {}})
            .GetGameObject()
            .GetComponent<LocalizedText>();

    screen.homeButton = &buttons::Round(card, "GameOver.Home",
                                        {{0.5f, 0.0f}, {-170.0f, 110.0f}, glm::vec2(style::kIconButton)},
                                        {style::kIce, icons::kHome, 96.0f, style::kSnow});
    screen.tryAgainButton = &buttons::Round(
        card, "GameOver.TryAgain", {{0.5f, 0.0f}, {130.0f, 90.0f}, glm::vec2(style::kBigButton - 40.0f)},
        {style::kGo, icons::kRetry, 120.0f, style::kSnow, true});
    return screen;
}
