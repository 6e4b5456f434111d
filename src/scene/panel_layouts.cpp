#include "scene/panel_layouts.h"

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "screens/button_kit.h"
#include "screens/icons.h"
#include "screens/layout_kit.h"
#include "screens/screen_motion.h"
#include "screens/screen_style.h"
#include "ui/button_animation_controller.h"
#include "ui/button_on_click_audio_behaviour.h"
#include "ui/footer_controller.h"
#include "ui/loader_controller.h"
#include "ui/notification_panel_controller.h"
#include "ui/panel_translation_behaviour.h"
#include "ui/transition_panel_controller.h"

namespace {

// The button sound, by name: the audio system plays its own clip of that name.
std::shared_ptr<const engine::AudioClip> ClickSound() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::string(style::kClickSound);
    return clip;
}

// A wide rounded button with a label that the notification writes: the panel's action.
ButtonAnimationController& ActionButton(engine::GameObject& parent, const std::string& name,
                                        const layout::Place& place, engine::Text*& label) {
    engine::GameObject& shadow = layout::Element(
        parent, name + ".Shadow", {place.anchor, place.position + style::kShadowOffset, place.size});
    layout::Decorate(shadow, style::kShadow, engine::ImageShape::RoundedRectangle, place.size.y / 2.0f);
    engine::GameObject& button = layout::Element(parent, name, place);
    layout::Paint(button, style::kGo, engine::ImageShape::RoundedRectangle, place.size.y / 2.0f);
    // A notification's action is its main button, which the Return key presses.
    button.AddComponent<engine::Button>().isDefault = true;
    button.AddComponent<ButtonOnClickAudioBehaviour>().audioClip = ClickSound();
    label = &layout::Label(
        button, "Text", layout::Center(place.size - glm::vec2(60.0f, 20.0f)), "",
        {style::kLabelType, style::kSnow, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    auto& animation = button.AddComponent<ButtonAnimationController>();
    animation.animationData = {0.12f, 0.25f, Ease::OutQuad, 0.0f, 0.0f};
    return animation;
}

}  // namespace

NotificationPanelController& BuildNotificationPanel(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& root = layout::ScreenRoot(parent, name);
    auto& panel = root.AddComponent<NotificationPanelController>();

    // The veil over everything behind: a tap on it closes the panel.
    engine::GameObject& veil = layout::Stretched(root, name + ".Background");
    layout::Paint(veil, style::kDim);
    panel.background = &veil.AddComponent<engine::Button>();

    engine::GameObject& card = layout::Card(root, "Card", layout::Center({920.0f, 820.0f}, {0.0f, 40.0f}),
                                            style::kFrost, style::kCornerRadius);
    motion::PopIn(card);
    // Two lines of room, clear of the close button on the corner, for the longer languages' titles.
    panel.title = &layout::Label(
        card, "Title", layout::Top({720.0f, 150.0f}, 60.0f), "",
        {style::kNumberType, style::kDeepIce, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    panel.content =
        &layout::Label(card, "Content", layout::Center({800.0f, 330.0f}, {0.0f, 30.0f}), "",
                       {style::kLabelType, style::kDeepIce, engine::TextAlignment::MiddleCenter, {}});
    panel.yesButton =
        &ActionButton(card, name + ".Yes", layout::Bottom(style::kPill, 70.0f), panel.yesButtonText);
    panel.closeButton = &buttons::Round(
        card, name + ".Close", {{1.0f, 1.0f}, {40.0f, 40.0f}, glm::vec2(style::kIconButton * 0.8f)},
        {style::kIce, icons::kClose, 64.0f, style::kSnow, false});
    return panel;
}

LoaderController& BuildLoader(engine::GameObject& parent) {
    engine::GameObject& root = layout::ScreenRoot(parent, "Loader");
    auto& loader = root.AddComponent<LoaderController>();
    loader.animationData = {0.35f, 0.3f, Ease::OutQuad, 0.35f, 0.0f};
    engine::GameObject& row = layout::Element(root, "Cubes", layout::Bottom({360.0f, 100.0f}, 160.0f));
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& cube = layout::Element(
            row, "Cube" + std::to_string(i + 1),
            {{0.5f, 0.5f}, {(static_cast<float>(i) - 1.0f) * 120.0f, 0.0f}, glm::vec2(72.0f)});
        layout::Decorate(cube, i == 1 ? style::kGlacier : style::kFrost, engine::ImageShape::RoundedRectangle,
                         18.0f);
        loader.icons.push_back(&cube);
    }
    return loader;
}

FooterController& BuildFooter(engine::GameObject& parent) {
    engine::GameObject& root = layout::ScreenRoot(parent, "Footer");
    auto& footer = root.AddComponent<FooterController>();
    footer.text = &layout::Label(root, "Footer.Text", layout::Bottom({900.0f, 70.0f}, 40.0f), "",
                                 {36.0f, style::kFrost, engine::TextAlignment::MiddleCenter, {}});
    return footer;
}

TransitionPanelController& BuildTransitionPanel(engine::GameObject& parent) {
    engine::GameObject& root = layout::ScreenRoot(parent, "Transition");
    auto& transition = root.AddComponent<TransitionPanelController>();

    // The shutter comes down from above the screen and goes back up: it covers more than the screen's
    // height, so no edge shows on tall phones.
    engine::GameObject& door = layout::Stretched(root, "Transition.Door", -40.0f);
    layout::Paint(door, style::kDeepIce);
    engine::GameObject& band = layout::Strip(door, "Band", 0.0f, 90.0f, 40.0f);
    layout::Decorate(band, style::kIce);
    layout::Label(door, "Name", layout::Center({1000.0f, 300.0f}), "Thaw",
                  {style::kHugeType, style::kFrost, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    auto& shutter = door.AddComponent<PanelTranslationBehaviour>();
    shutter.direction = Direction::Up;
    shutter.isMirrored = true;
    shutter.animationData = {2100.0f, 0.5f, Ease::InOutQuad, 0.0f, 0.0f};
    transition.panels.push_back(&shutter);
    return transition;
}
