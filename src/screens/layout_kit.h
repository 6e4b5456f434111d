#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// Small builders the screen layouts are made of. Every element is a child object with a rectangle; sizes
// and positions are canvas units.
namespace layout {

// Where an element sits in its parent: `anchor` is the point of the parent it hangs from (0…1 per axis),
// which is also its own pivot, `position` the offset from there and `size` its size.
struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

inline Place Center(glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
    return {{0.5f, 0.5f}, position, size};
}
inline Place Top(glm::vec2 size, float down) { return {{0.5f, 1.0f}, {0.0f, -down}, size}; }
inline Place Bottom(glm::vec2 size, float up) { return {{0.5f, 0.0f}, {0.0f, up}, size}; }

// The root of a screen, covering its parent and hidden: it is built while hidden, so that no part of it
// starts before the whole screen stands, and its owner's Init runs its set-up.
engine::GameObject& ScreenRoot(engine::GameObject& parent, const std::string& name);
// A child with a rectangle at `place`.
engine::GameObject& Element(engine::GameObject& parent, const std::string& name, const Place& place);
// A child covering its parent, less `inset` on every side.
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name, float inset = 0.0f);
// A full-width strip along the top (anchorY 1) or bottom (anchorY 0) of the parent.
engine::GameObject& Strip(engine::GameObject& parent, const std::string& name, float anchorY, float height,
                          float offsetY);

// Paints the element's rectangle.
engine::Image& Paint(engine::GameObject& element, engine::Color color,
                     engine::ImageShape shape = engine::ImageShape::Rectangle, float cornerRadius = 0.0f);
// The same without stopping presses.
engine::Image& Decorate(engine::GameObject& element, engine::Color color,
                        engine::ImageShape shape = engine::ImageShape::Rectangle, float cornerRadius = 0.0f);

// A rounded panel with a soft shadow under it; its children go on the returned face.
engine::GameObject& Card(engine::GameObject& parent, const std::string& name, const Place& place,
                         engine::Color face, float cornerRadius);

struct TextLook {
    float fontSize = 52.0f;
    engine::Color color = engine::colors::White;
    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter;
    std::string_view font = {};
};

// A text that lets presses through to what is under it.
engine::Text& Label(engine::GameObject& parent, const std::string& name, const Place& place, std::string text,
                    const TextLook& look);
// A label whose text is a localization key's, kept in the current language.
engine::Text& KeyLabel(engine::GameObject& parent, const std::string& name, const Place& place,
                       std::string key, const TextLook& look);

}  // namespace layout
