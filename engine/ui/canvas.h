#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class GameObject;

// The root of an interface tree, covering the whole screen. Its elements are laid out in canvas units
// for a screen of `referenceResolution`; on another screen the canvas scales by ScaleFactor, blended
// between fitting the width (`matchWidthOrHeight` 0) and fitting the height (1) on a logarithmic scale, so
// that halving one side and doubling the other gives the same scale either way. With `expand` it fits
// whichever side is shorter against the reference instead, so the canvas is never smaller than the
// reference on either side: a layout made for the reference fits every screen shape, a phone's extra
// height or a tablet's extra width left over.
// Canvases are drawn by `sortingOrder` (higher on top; equal ones in scene order); a canvas inside another
// canvas's tree is just part of that tree.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    bool expand = false;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's extent in canvas units: the screen's size divided by the scale factor.
    glm::vec2 Size() const;
};

// The canvas whose tree holds the object: the nearest canvas found on it or its parents, or none.
Canvas* FindCanvas(const GameObject& object);

}  // namespace engine
