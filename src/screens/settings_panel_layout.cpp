#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "screens/button_kit.h"
#include "screens/icons.h"
#include "screens/language_panel_controller.h"
#include "screens/layout_kit.h"
#include "screens/screen_layouts.h"
#include "screens/screen_motion.h"
#include "screens/screen_style.h"
#include "screens/settings_panel_controller.h"
#include "screens/toggle_group_controller.h"

namespace {

constexpr glm::vec2 kCard{900.0f, 1380.0f};
constexpr glm::vec2 kToggleKey{160.0f, 120.0f};
constexpr glm::vec2 kLanguageCell{380.0f, 110.0f};

// A row with a glyph, a localized name and an on / off pair at its right, "<name>.On" and "<name>.Off".
ToggleGroupController& ToggleRow(engine::GameObject& card, const std::string& name, float down,
                                 const char* glyph, const std::string& labelKey) {
    engine::GameObject& row =
        layout::Element(card, name, layout::Top({kCard.x - 2.0f * style::kMargin, 150.0f}, down));
    layout::Label(row, "Glyph", {{0.0f, 0.5f}, {10.0f, 0.0f}, {110.0f, 150.0f}}, glyph,
                  {style::kHeadingType, style::kIce, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    layout::KeyLabel(
        row, "Label", {{0.0f, 0.5f}, {130.0f, 0.0f}, {320.0f, 150.0f}}, labelKey,
        {style::kLabelType, style::kDeepIce, engine::TextAlignment::MiddleLeft, style::kBoldFont});

    engine::GameObject& pair = layout::Element(
        row, name + ".Toggle", {{1.0f, 0.5f}, {0.0f, 0.0f}, {2.0f * kToggleKey.x + 24.0f, kToggleKey.y}});
    auto& group = pair.AddComponent<ToggleGroupController>();
    group.buttons.push_back(&buttons::PlainKey(pair, name + ".On", {{0.0f, 0.5f}, {0.0f, 0.0f}, kToggleKey},
                                               {style::kIce, icons::kOn, 72.0f, style::kSnow}));
    group.buttons.push_back(&buttons::PlainKey(pair, name + ".Off", {{1.0f, 0.5f}, {0.0f, 0.0f}, kToggleKey},
                                               {style::kIce, icons::kOff, 64.0f, style::kSnow}));
    return group;
}

void BuildLanguageButton(engine::GameObject& button) {
    button.AddComponent<engine::RectTransform>().sizeDelta = kLanguageCell;
    buttons::DressTextPill(button, {style::kSnow, {}, 0.0f, style::kDeepIce}, {});
}

// Two columns of language buttons, as many rows as the languages need.
LanguagePanelController& LanguageGrid(engine::GameObject& card, float down) {
    layout::KeyLabel(
        card, "LanguageLabel", layout::Top({kCard.x - 2.0f * style::kMargin, 90.0f}, down),
        "Screen.Settings.Language",
        {style::kLabelType, style::kDeepIce, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    engine::GameObject& grid = layout::Element(card, "Languages", layout::Top({0.0f, 0.0f}, down + 110.0f));
    auto& layoutGroup = grid.AddComponent<engine::GridLayout>();
    layoutGroup.cellSize = kLanguageCell;
    layoutGroup.spacing = {24.0f, 24.0f};
    layoutGroup.constraint = engine::GridConstraint::FixedColumnCount;
    layoutGroup.constraintCount = 2;
    layoutGroup.fitContent = true;

    auto& languages = grid.AddComponent<LanguagePanelController>();
    languages.buttonPrefab = {"Settings.Language", BuildLanguageButton, true};
    languages.templateButton =
        grid.GetScene().Instantiate(languages.buttonPrefab, &grid).GetComponent<engine::Button>();
    return languages;
}

}  // namespace

// A card over a veil that closes it when tapped: music and sounds on or off, the language, and at the
// bottom rating the game and leaving it.
SettingsPanelController& BuildSettingsPanel(engine::GameObject& parent) {
    engine::GameObject& root = layout::ScreenRoot(parent, "Settings");
    auto& panel = root.AddComponent<SettingsPanelController>();
    engine::GameObject& veil = layout::Stretched(root, "Settings.Background");
    layout::Paint(veil, style::kDim);
    panel.background = &veil.AddComponent<engine::Button>();

    engine::GameObject& card =
        layout::Card(root, "Card", layout::Center(kCard), style::kFrost, style::kCornerRadius + 16.0f);
    motion::PopIn(*card.Parent());
    engine::GameObject& ribbon = layout::Card(card, "Ribbon", layout::Top({700.0f, 170.0f}, -70.0f),
                                              style::kIce, style::kCornerRadius);
    layout::KeyLabel(
        ribbon, "Title", layout::Center({660.0f, 170.0f}), "Screen.Settings.Title",
        {style::kHeadingType, style::kSnow, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    panel.closeButton =
        &buttons::Round(card, "Settings.Close", {{1.0f, 1.0f}, {40.0f, 40.0f}, glm::vec2(130.0f)},
                        {style::kHeart, icons::kClose, 64.0f, style::kSnow});

    panel.musicToggleGroupController =
        &ToggleRow(card, "Settings.Music", 190.0f, icons::kMusic, "Screen.Settings.Music");
    panel.sfxToggleGroupController =
        &ToggleRow(card, "Settings.Sound", 370.0f, icons::kSound, "Screen.Settings.Sound");
    panel.languagePanelController = &LanguageGrid(card, 560.0f);

    panel.rateUsButton =
        &buttons::PlainPill(card, "Settings.RateUs", layout::Bottom(style::kPill, 230.0f),
                            {style::kCoin, icons::kStar, 72.0f, style::kDeepIce}, "Screen.Settings.RateUs");
    panel.exitGameButton =
        &buttons::PlainPill(card, "Settings.Exit", layout::Bottom(style::kPill, 60.0f),
                            {style::kGlacier, {}, 0.0f, style::kDeepIce}, "Screen.Settings.Exit");
    return panel;
}
