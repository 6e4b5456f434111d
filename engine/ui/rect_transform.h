#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

// The screen rectangle of an interface element, placed in its parent's rectangle. The anchors are points of
// the parent's rectangle (0…1 on each axis); the element's corners keep their distance to them, so equal
// anchors fix its size and spread anchors stretch it with the parent. `anchoredPosition` is where the
// pivot sits relative to the anchors' reference point (the anchors' rectangle at the pivot's fraction),
// and `sizeDelta` is how much larger the element is than the anchors' rectangle.
// The element also takes its object's local scale (x, y) and its turn about z, about the pivot; the
// object's local position is not used. The object holding the canvas covers the whole canvas.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // The rectangle in its own space, whose origin is the pivot (before scale and turn).
    Rect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().Size(); }
    // Sets the size by changing `sizeDelta`, whatever the anchors.
    void SetSize(const glm::vec2& size);
    // Anchors, pivot and a zero offset such that the element covers its parent's rectangle.
    void StretchToParent();

    // From this rectangle's own space into canvas units (origin at the canvas's bottom-left corner).
    glm::mat3 LocalToCanvas() const;
    // From the parent's space (where `anchoredPosition` is measured) into canvas units.
    glm::mat3 ParentToCanvas() const { return Resolve().parentToCanvas; }
    // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> ScreenCorners() const;
    bool ContainsScreenPoint(const glm::vec2& screenPoint) const;
    // A screen point in this rectangle's own space.
    glm::vec2 ScreenToLocalPoint(const glm::vec2& screenPoint) const;
    // The smallest screen rectangle holding the four corners.
    Rect ScreenBounds() const;

    // The canvas this element belongs to; none outside every canvas (such an element is neither shown nor
    // hit).
    Canvas* GetCanvas() const;

private:
    struct Resolved {
        Rect rect;                 // In its own space.
        glm::mat3 toCanvas{1.0f};  // From its own space.
        glm::mat3 parentToCanvas{1.0f};
    };
    // Worked out from the canvas down, each parent once.
    Resolved Resolve() const;
};

}  // namespace engine
