#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "screens/button_kit.h"
#include "screens/icons.h"
#include "screens/layout_kit.h"
#include "screens/level_selection_panel_controller.h"
#include "screens/lives_panel_controller.h"
#include "screens/main_menu_screen_controller.h"
#include "screens/screen_layouts.h"
#include "screens/screen_motion.h"
#include "screens/screen_style.h"

namespace {

constexpr glm::vec2 kPill{300.0f, 150.0f};
constexpr glm::vec2 kPicker{760.0f, 660.0f};
constexpr glm::vec2 kBar{600.0f, 40.0f};

// An icon and a number on a small white pill.
engine::Text& Counter(engine::GameObject& face) {
    return layout::Label(
        face, "Value", {{1.0f, 0.5f}, {-40.0f, 0.0f}, {150.0f, 120.0f}}, "0",
        {style::kNumberType, style::kDeepIce, engine::TextAlignment::MiddleRight, style::kBoldFont});
}

void BuildTopBar(engine::GameObject& root, MainMenuScreenController& menu) {
    engine::GameObject& bar = layout::Strip(root, "Bar", 1.0f, kPill.y, -style::kMargin);

    engine::GameObject& cherries = layout::Card(
        bar, "Cherries", {{0.0f, 0.5f}, {style::kMargin, 0.0f}, kPill}, style::kFrost, kPill.y * 0.5f);
    icons::Cherry(cherries, "Icon", {{0.0f, 0.5f}, {24.0f, 0.0f}, glm::vec2(112.0f)});
    menu.cherriesText = &Counter(cherries);

    engine::GameObject& lives =
        layout::Element(bar, "Lives", {{0.0f, 0.5f}, {style::kMargin + kPill.x + style::kGap, 0.0f}, kPill});
    auto& livesPanel = lives.AddComponent<LivesPanelController>();
    // Two faces of the panel: a quiet one, and the balance, which is the one shown.
    engine::GameObject& quiet =
        layout::Card(lives, "Quiet", layout::Center(kPill), style::kFrost, kPill.y * 0.5f);
    icons::Heart(quiet, "Icon", layout::Center(glm::vec2(100.0f)));
    engine::GameObject& count =
        layout::Card(lives, "Count", layout::Center(kPill), style::kFrost, kPill.y * 0.5f);
    icons::Heart(count, "Icon", {{0.0f, 0.5f}, {28.0f, 0.0f}, glm::vec2(104.0f)});
    livesPanel.panels = {quiet.Parent(), count.Parent()};
    livesPanel.text = &Counter(count);
    menu.livesPanelController = &livesPanel;

    menu.settingsButton = &buttons::Round(
        bar, "MainMenu.Settings", {{1.0f, 0.5f}, {-style::kMargin, 0.0f}, glm::vec2(style::kIconButton)},
        {style::kIce, icons::kSettings, 96.0f, style::kSnow});
}

// One level at a time: its number, or a padlock, over how the player has done on it, and how far into the
// game it lies along the bottom.
void BuildPicker(engine::GameObject& root, MainMenuScreenController& menu) {
    engine::GameObject& area =
        layout::Element(root, "LevelSelection", layout::Center({kPicker.x, 940.0f}, {0.0f, 110.0f}));
    auto& picker = area.AddComponent<LevelSelectionPanelController>();
    menu.levelSelectionPanelController = &picker;

    // The card and its buttons grow in as one.
    engine::GameObject& growing = layout::Stretched(area, "Growing");
    motion::PopIn(growing);
    engine::GameObject& card =
        layout::Card(growing, "Card", layout::Center(kPicker), style::kFrost, style::kCornerRadius + 16.0f);

    picker.displayNamePanel =
        &layout::Element(card, "Name", layout::Center({kPicker.x, 280.0f}, {0.0f, 110.0f}));
    picker.displayNameText = &layout::Label(
        *picker.displayNamePanel, "Text", layout::Center({kPicker.x, 280.0f}), "1º",
        {style::kHugeType, style::kDeepIce, engine::TextAlignment::MiddleCenter, style::kBoldFont});

    picker.lockedPanel =
        &layout::Element(card, "Locked", layout::Center({kPicker.x, 280.0f}, {0.0f, 110.0f}));
    icons::Lock(*picker.lockedPanel, "Icon", layout::Center(glm::vec2(200.0f), {0.0f, 40.0f}), style::kFrost);
    layout::KeyLabel(
        *picker.lockedPanel, "Label", layout::Bottom({kPicker.x, 70.0f}, 0.0f),
        "Screen.LevelSelection.Locked",
        {style::kLabelType, style::kLockGrey, engine::TextAlignment::MiddleCenter, style::kBoldFont});

    const glm::vec2 badge{420.0f, 130.0f};
    const glm::vec2 badgeAt{0.0f, -120.0f};
    picker.cherriesPanel =
        &layout::Card(card, "CherriesBadge", layout::Center(badge, badgeAt), style::kSnow, badge.y * 0.5f);
    icons::Cherry(*picker.cherriesPanel, "Icon", {{0.5f, 0.5f}, {-70.0f, 0.0f}, glm::vec2(104.0f)});
    picker.cherriesPanelText = &layout::Label(
        *picker.cherriesPanel, "Value", {{0.5f, 0.5f}, {60.0f, 0.0f}, {140.0f, badge.y}}, "0",
        {style::kNumberType, style::kDeepIce, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    picker.cherriesPanel = picker.cherriesPanel->Parent();

    engine::GameObject& fresh =
        layout::Card(card, "NewBadge", layout::Center(badge, badgeAt), style::kAmber, badge.y * 0.5f);
    layout::KeyLabel(
        fresh, "Label", layout::Center(badge), "Screen.LevelSelection.New",
        {style::kLabelType, style::kDeepIce, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    picker.newPanel = fresh.Parent();
    motion::PopIn(*picker.newPanel);

    engine::GameObject& complete =
        layout::Card(card, "CompleteBadge", layout::Center(badge, badgeAt), style::kCoin, badge.y * 0.5f);
    layout::KeyLabel(
        complete, "Label", layout::Center(badge), "Screen.LevelSelection.Complete",
        {style::kLabelType, style::kDeepIce, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    picker.completePanel = complete.Parent();
    motion::PopIn(*picker.completePanel);

    picker.bottomPanel = &layout::Element(card, "Progress", layout::Bottom({kBar.x, kBar.y}, 60.0f));
    layout::Decorate(layout::Stretched(*picker.bottomPanel, "Track"), style::kGlacier,
                     engine::ImageShape::RoundedRectangle, kBar.y * 0.5f);
    engine::Image& fill = layout::Decorate(layout::Stretched(*picker.bottomPanel, "Fill"), style::kGo);
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    picker.fill = &fill;
    // Up is the next level, so it stands above; both overlap the card's edges.
    picker.upButton =
        &buttons::Round(growing, "MainMenu.Up", layout::Top(glm::vec2(style::kIconButton), 0.0f),
                        {style::kIce, icons::kUp, 80.0f, style::kSnow});
    picker.downButton =
        &buttons::Round(growing, "MainMenu.Down", layout::Bottom(glm::vec2(style::kIconButton), 0.0f),
                        {style::kIce, icons::kDown, 80.0f, style::kSnow});
    picker.baseFill = 0.06f;
    picker.currentFill = picker.baseFill;
    picker.speedFill = 5.0f;
}

void BuildButtons(engine::GameObject& root, MainMenuScreenController& menu) {
    menu.restartButton = &buttons::Round(
        root, "MainMenu.Restart", {{0.5f, 0.0f}, {-190.0f, 215.0f}, glm::vec2(style::kIconButton + 20.0f)},
        {style::kIce, icons::kRetry, 100.0f, style::kSnow});
    menu.continueButton = &buttons::Round(root, "MainMenu.Continue",
                                          {{0.5f, 0.0f}, {150.0f, 170.0f}, glm::vec2(style::kBigButton)},
                                          {style::kGo, icons::kPlay, 130.0f, style::kSnow, true});
}

}  // namespace

// The pause and level-choice screen over the veiled board: the cherry total, the lives and the settings
// along the top, the level picker in the middle, and again or play at the bottom.
MainMenuScreenController& BuildMainMenuScreen(engine::GameObject& parent) {
    engine::GameObject& root = layout::ScreenRoot(parent, "MainMenu");
    auto& menu = root.AddComponent<MainMenuScreenController>();
    layout::Paint(layout::Stretched(root, "Veil"), style::kDim);
    BuildTopBar(root, menu);
    layout::KeyLabel(
        root, "Heading", layout::Top({1000.0f, 100.0f}, 240.0f), "Screen.MainMenu.Title",
        {style::kHeadingType, style::kSnow, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    BuildPicker(root, menu);
    BuildButtons(root, menu);
    return menu;
}
