#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

// Something drawn in its object's screen rectangle (the RectTransform on the same object). The drawn colour
// is `color` times `tint`; buttons use the tint to look disabled, so the element's own colour is kept.
class Graphic : public Component {
public:
    Color color = colors::White;
    Color tint = colors::White;
    // Whether it stops the pointer: the topmost such element under the pointer takes the press.
    bool raycastTarget = true;

    Color DrawnColor() const { return color * tint; }
    // The rectangle it is drawn in; none when its object has no RectTransform (then it is not drawn).
    RectTransform* Rectangle() const;
};

}  // namespace engine
