#include "screens/button_kit.h"

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "screens/screen_motion.h"
#include "screens/screen_style.h"
#include "ui/button_animation_controller.h"
#include "ui/button_on_click_audio_behaviour.h"

namespace buttons {
namespace {

// A punch that swells the button by a sixth and settles within a quarter second: quick enough not to feel
// like a wait, soft enough to read as a press.
constexpr AnimationData kPress{0.16f, 0.24f, Ease::OutQuad, 0.0f, 0.0f};

// The audio system plays a clip by its name, so the buttons need only the name of the loaded sound.
const std::shared_ptr<const engine::AudioClip>& ClickSound() {
    static const std::shared_ptr<const engine::AudioClip> clip = [] {
        auto named = std::make_shared<engine::AudioClip>();
        named->name = std::string(style::kClickSound);
        return named;
    }();
    return clip;
}

engine::Button& Dress(engine::GameObject& root, glm::vec2 size, const Look& look, engine::ImageShape shape,
                      float cornerRadius) {
    if (look.halo) {
        engine::GameObject& halo = layout::Element(root, "Halo", layout::Center(size * 1.36f));
        // Lighter than the face, so that it glows rather than muddies over a dark veil.
        const engine::Color glow = glm::mix(look.face, style::kSnow, 0.55f);
        layout::Decorate(halo, {glow.r, glow.g, glow.b, 0.8f}, shape, cornerRadius * 1.36f);
        motion::Pulse(halo);
    }
    engine::GameObject& shadow = layout::Stretched(root, "Shadow");
    shadow.GetComponent<engine::RectTransform>()->anchoredPosition = style::kShadowOffset * 0.6f;
    layout::Decorate(shadow, style::kShadow, shape, cornerRadius);
    engine::Image& face = layout::Paint(layout::Stretched(root, "Face"), look.face, shape, cornerRadius);
    auto& button = root.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    // The haloed button is the screen's main one, which the Return key presses.
    button.isDefault = look.halo;
    // The darker tint marks the chosen button of a toggle row.
    button.colors.disabledColor = style::Rgb(170, 190, 210);
    root.AddComponent<ButtonOnClickAudioBehaviour>().audioClip = ClickSound();
    return button;
}

engine::Button& Base(engine::GameObject& parent, const std::string& name, const layout::Place& place,
                     const Look& look, engine::ImageShape shape, float cornerRadius) {
    return Dress(layout::Element(parent, name, place), place.size, look, shape, cornerRadius);
}

ButtonAnimationController& Animated(engine::Button& button) {
    auto& animation = button.GetGameObject().AddComponent<ButtonAnimationController>();
    animation.animationData = kPress;
    return animation;
}

void Glyph(engine::GameObject& root, const layout::Place& place, const Look& look) {
    if (look.glyph.empty()) return;
    layout::Label(root, "Glyph", place, look.glyph,
                  {look.glyphSize, look.ink, engine::TextAlignment::MiddleCenter, style::kBoldFont});
}

void PillContent(engine::GameObject& root, const layout::Place& place, const Look& look,
                 const std::string& labelKey) {
    const float height = place.size.y;
    Glyph(root, {{0.0f, 0.5f}, {height * 0.55f, 0.0f}, glm::vec2(height)}, look);
    const float labelStart = look.glyph.empty() ? 0.0f : height * 0.9f;
    layout::KeyLabel(
        root, "Label", {{0.5f, 0.5f}, {labelStart * 0.5f, 0.0f}, {place.size.x - labelStart - 40.0f, height}},
        labelKey, {style::kLabelType, look.ink, engine::TextAlignment::MiddleCenter, style::kBoldFont});
}

}  // namespace

ButtonAnimationController& Round(engine::GameObject& parent, const std::string& name,
                                 const layout::Place& place, const Look& look) {
    layout::Place round = place;
    round.size = glm::vec2(place.size.x);
    engine::Button& button = Base(parent, name, round, look, engine::ImageShape::Ellipse, 0.0f);
    Glyph(button.GetGameObject(), layout::Center(round.size), look);
    return Animated(button);
}

engine::Button& PlainPill(engine::GameObject& parent, const std::string& name, const layout::Place& place,
                          const Look& look, const std::string& labelKey) {
    engine::Button& button =
        Base(parent, name, place, look, engine::ImageShape::RoundedRectangle, place.size.y * 0.5f);
    PillContent(button.GetGameObject(), place, look, labelKey);
    return button;
}

engine::Button& DressTextPill(engine::GameObject& root, const Look& look, const std::string& text) {
    const float height = root.GetComponent<engine::RectTransform>()->Size().y;
    engine::Button& button = Dress(root, root.GetComponent<engine::RectTransform>()->Size(), look,
                                   engine::ImageShape::RoundedRectangle, height * 0.5f);
    engine::GameObject& label = layout::Stretched(root, "Label", 12.0f);
    auto& labelText = label.AddComponent<engine::Text>();
    labelText.text = text;
    labelText.fontSize = style::kLabelType;
    labelText.color = look.ink;
    labelText.font = std::string(style::kBoldFont);
    labelText.raycastTarget = false;
    return button;
}

engine::Button& PlainKey(engine::GameObject& parent, const std::string& name, const layout::Place& place,
                         const Look& look) {
    engine::Button& button =
        Base(parent, name, place, look, engine::ImageShape::RoundedRectangle, style::kCornerRadius * 0.6f);
    Glyph(button.GetGameObject(), layout::Center(place.size), look);
    return button;
}

}  // namespace buttons
