#pragma once

#include <string>

#include "engine/core/color.h"
#include "screens/layout_kit.h"

namespace engine {
class Button;
}

class ButtonAnimationController;

// The buttons of the screens: a face with a soft shadow and a glyph or a label, the click sound, and for
// the animated ones the press punch after which they act. Each carries the stable name it is pressed by.
namespace buttons {

struct Look {
    engine::Color face;
    // A glyph of the bold font, or empty.
    std::string glyph;
    float glyphSize = 72.0f;
    engine::Color ink = engine::colors::White;
    // A soft ring of the face's colour that swells now and then round the button, inviting a press.
    bool halo = false;
};

// A round animated button of diameter `place.size.x`.
ButtonAnimationController& Round(engine::GameObject& parent, const std::string& name,
                                 const layout::Place& place, const Look& look);
// A rounded button with a glyph at its left and a localized label, acting at the click.
engine::Button& PlainPill(engine::GameObject& parent, const std::string& name, const layout::Place& place,
                          const Look& look, const std::string& labelKey);
// Makes `root`, an element laid out by its parent, a plain rounded button showing `text` as it is (a
// language's name).
engine::Button& DressTextPill(engine::GameObject& root, const Look& look, const std::string& text);
// A rounded button with a glyph only, acting at the click (a toggle).
engine::Button& PlainKey(engine::GameObject& parent, const std::string& name, const layout::Place& place,
                         const Look& look);

}  // namespace buttons
