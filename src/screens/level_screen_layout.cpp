#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "screens/button_kit.h"
#include "screens/icons.h"
#include "screens/layout_kit.h"
#include "screens/letter_row_layout.h"
#include "screens/level_screen_controller.h"
#include "screens/screen_layouts.h"
#include "screens/screen_motion.h"
#include "screens/screen_style.h"
#include "screens/stroke_guide_controller.h"

namespace {

constexpr glm::vec2 kLetterCell{72.0f, 220.0f};
constexpr float kHudHeight = 170.0f;

void BuildTitle(engine::GameObject& root, LevelScreenController& screen) {
    engine::GameObject& band = layout::Strip(root, "Titles", 0.5f, 300.0f, 220.0f);
    layout::Decorate(band, style::kTitleBand);
    screen.titlesPanel = &band;

    // Each letter in a slot as wide as the letter, so that the name reads as it is written.
    engine::GameObject& letters = layout::Stretched(band, "Letters");
    letters.GetComponent<engine::RectTransform>()->sizeDelta = {-2.0f * style::kMargin, 0.0f};
    letters.AddComponent<LetterRowLayout>().fontSize = style::kTitleType;
    for (int i = 0; i < LevelScreenController::kTitleLetterCount; ++i) {
        engine::Text& letter = layout::Label(
            letters, "Letter" + std::to_string(i + 1), layout::Center(kLetterCell), {},
            {style::kTitleType, style::kSnow, engine::TextAlignment::MiddleCenter, style::kBoldFont});
        screen.titles.push_back(&letter);
    }
    motion::PopIn(letters);
}

void BuildHud(engine::GameObject& root, LevelScreenController& screen) {
    engine::GameObject& hud = layout::Strip(root, "Hud", 1.0f, kHudHeight, -style::kMargin);
    screen.hud = &hud;

    engine::GameObject& counter = layout::Card(
        hud, "Cherries", {{0.0f, 0.5f}, {style::kMargin, 0.0f}, {300.0f, 150.0f}}, style::kFrost, 75.0f);
    icons::Cherry(counter, "Icon", {{0.0f, 0.5f}, {24.0f, 0.0f}, glm::vec2(112.0f)});
    screen.cherriesText = &layout::Label(
        counter, "Count", {{1.0f, 0.5f}, {-40.0f, 0.0f}, {140.0f, 120.0f}}, "0",
        {style::kNumberType, style::kDeepIce, engine::TextAlignment::MiddleRight, style::kBoldFont});

    // The chosen zero's health between the two: a bar and its figure, read at a glance.
    engine::GameObject& health =
        layout::Card(hud, "Health", {{0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 150.0f}}, style::kFrost, 75.0f);
    screen.healthPanel = health.Parent();
    engine::GameObject& track =
        layout::Element(health, "Track", {{0.0f, 0.5f}, {36.0f, 0.0f}, {130.0f, 44.0f}});
    layout::Decorate(layout::Stretched(track, "Empty"), style::kGlacier, engine::ImageShape::RoundedRectangle,
                     22.0f);
    engine::Image& fill = layout::Decorate(layout::Stretched(track, "Fill"), style::kIce,
                                           engine::ImageShape::RoundedRectangle, 22.0f);
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    screen.healthFill = &fill;
    screen.healthText = &layout::Label(
        health, "Figure", {{1.0f, 0.5f}, {-24.0f, 0.0f}, {160.0f, 120.0f}}, "100%",
        {style::kLabelType, style::kDeepIce, engine::TextAlignment::MiddleRight, style::kBoldFont});

    screen.mainMenuButton = &buttons::Round(
        hud, "Level.Pause", {{1.0f, 0.5f}, {-style::kMargin, 0.0f}, glm::vec2(style::kIconButton)},
        {style::kIce, icons::kPause, 60.0f, style::kSnow});
    motion::DropIn(hud);
}

// Under the pause button, out of the bar that frames the board: the hint button, and its price on a coin
// pill beside it.
void BuildHintButton(engine::GameObject& hud, LevelScreenController& screen) {
    const float button = 150.0f;
    const float right = style::kMargin + (style::kIconButton - button) / 2.0f;
    const float down = button + 24.0f;
    screen.hintButton = &buttons::Round(hud, "Level.Hint", {{1.0f, 0.0f}, {-right, -down}, glm::vec2(button)},
                                        {style::kGo, "?", 84.0f, style::kSnow});
    const glm::vec2 pill{300.0f, 84.0f};
    engine::GameObject& price = layout::Card(
        hud, "HintPrice", {{1.0f, 0.0f}, {-(right + button + 16.0f), -down + (button - pill.y) / 2.0f}, pill},
        style::kSnow, pill.y / 2.0f);
    icons::Coin(price, "Coin", {{0.0f, 0.5f}, {14.0f, 0.0f}, glm::vec2(58.0f)});
    screen.hintPriceText = &layout::Label(
        price, "Value", {{1.0f, 0.5f}, {-20.0f, 0.0f}, {pill.x - 100.0f, pill.y}}, "",
        {style::kLabelType - 14.0f, style::kCoinInk, engine::TextAlignment::MiddleRight, style::kBoldFont});
}

// Along the bottom, low enough to leave the board its cells: a ring with "wait" that runs down, or the ring
// red round "!" with the play that cannot be won and its free restart.
void BuildHintBand(engine::GameObject& root, LevelScreenController& screen) {
    const glm::vec2 size{960.0f, 170.0f};
    engine::GameObject& band =
        layout::Card(root, "HintBand", {{0.5f, 0.0f}, {0.0f, 24.0f}, size}, style::kSnow, 60.0f);
    screen.hintPanel = band.Parent();
    const float ringSize = 130.0f;
    engine::GameObject& countdown =
        layout::Element(band, "Countdown", {{0.0f, 0.5f}, {24.0f, 0.0f}, glm::vec2(ringSize)});
    layout::Decorate(layout::Stretched(countdown, "Track"), style::kGlacier, engine::ImageShape::Ellipse);
    engine::Image& ring =
        layout::Decorate(layout::Stretched(countdown, "Ring"), style::kGo, engine::ImageShape::Ellipse);
    ring.type = engine::ImageType::Filled;
    ring.fillMethod = engine::FillMethod::Radial360;
    screen.hintRing = &ring;
    layout::Decorate(layout::Stretched(countdown, "Hole", 20.0f), style::kSnow, engine::ImageShape::Ellipse);
    screen.hintSecondsText = &layout::Label(
        countdown, "Seconds", layout::Center(glm::vec2(ringSize - 40.0f)), "",
        {style::kNumberType - 16.0f, style::kDeepIce, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    screen.hintCountdown = &countdown;

    const glm::vec2 restartSize{340.0f, size.y - 20.0f};
    const float messageLeft = 24.0f + ringSize + 24.0f;
    screen.hintMessageText = &layout::Label(
        band, "Message",
        {{0.0f, 0.5f}, {messageLeft, 0.0f}, {size.x - messageLeft - restartSize.x - 36.0f, size.y - 20.0f}},
        "", {style::kLabelType - 8.0f, style::kDeepIce, engine::TextAlignment::MiddleLeft, style::kBoldFont});
    engine::GameObject& restart =
        layout::Element(band, "Restart", {{1.0f, 0.5f}, {-20.0f, 0.0f}, restartSize});
    screen.hintRestart = &restart;
    screen.hintRestartButton =
        &buttons::Round(restart, "Level.HintRestart", {{1.0f, 0.5f}, {0.0f, 0.0f}, glm::vec2(130.0f)},
                        {style::kGo, icons::kRetry, 76.0f, style::kSnow, true});
    layout::KeyLabel(
        restart, "Label", {{0.0f, 0.5f}, {0.0f, 0.0f}, {restartSize.x - 146.0f, restartSize.y}},
        "Screen.Level.HintRestart",
        {style::kLabelType - 16.0f, style::kDeepIce, engine::TextAlignment::MiddleRight, style::kBoldFont});
    band.Parent()->SetActive(false);
}

// Over the board, under the bar: a hand drawing the first stroke, its fingertip on the path, a dark copy
// of it behind so that the white hand shows on the pale tiles, and the trail the finger leaves.
void BuildStrokeGuide(engine::GameObject& root, LevelScreenController& screen) {
    engine::GameObject& area = layout::Stretched(root, "StrokeGuide");
    auto& guide = area.AddComponent<StrokeGuideController>();
    engine::GameObject& trail = layout::Element(area, "Trail", {{0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 36.0f}});
    trail.GetComponent<engine::RectTransform>()->pivot = {0.0f, 0.5f};
    guide.pictures.push_back(&layout::Decorate(trail, style::Rgb(44, 118, 176, 0.7f),
                                               engine::ImageShape::RoundedRectangle, 18.0f));
    constexpr glm::vec2 kHand{300.0f, 230.0f};
    engine::GameObject& hand = layout::Element(area, "Hand", layout::Center(kHand));
    // The fingertip of the glyph, which points right.
    hand.GetComponent<engine::RectTransform>()->pivot = {0.93f, 0.62f};
    const layout::TextLook look{210.0f, style::kDeepIce, engine::TextAlignment::MiddleCenter,
                                style::kBoldFont};
    guide.pictures.push_back(
        &layout::Label(hand, "Shadow", layout::Center(kHand, {7.0f, -9.0f}), icons::kPointingHand, look));
    guide.pictures.push_back(&layout::Label(hand, "Finger", layout::Center(kHand), icons::kPointingHand,
                                            {look.fontSize, style::kSnow, look.alignment, look.font}));
    guide.hand = hand.GetComponent<engine::RectTransform>();
    guide.trail = trail.GetComponent<engine::RectTransform>();
    screen.strokeGuide = &guide;
}

}  // namespace

float LevelBarDepth() { return kHudHeight + style::kMargin; }

// Over the board: the cherry count and the pause button along the top, out of the way of the swipes, and
// the title band across the middle as a level comes in.
LevelScreenController& BuildLevelScreen(engine::GameObject& parent) {
    engine::GameObject& root = layout::ScreenRoot(parent, "Level");
    auto& screen = root.AddComponent<LevelScreenController>();
    BuildTitle(root, screen);
    BuildStrokeGuide(root, screen);
    BuildHud(root, screen);
    BuildHintButton(*screen.hud, screen);
    BuildHintBand(root, screen);
    return screen;
}
