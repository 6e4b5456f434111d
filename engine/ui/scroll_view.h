#pragma once

#include <glm/glm.hpp>

#include "engine/events/signal.h"
#include "engine/input/pointer_handlers.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A window (the viewport) onto a larger content rectangle that the player drags about. The content never
// leaves a gap in the window: it stops at its edges. After a drag it glides on and slows down.
// The normalized position is 0…1 per axis: 0 shows the content's left (or bottom) edge, 1 its right (or
// top) edge; an axis along which the content is no larger than the window stays at 0.
class ScrollView : public Component,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    ComponentRef<RectTransform> content;
    // The window; the scroll view's own rectangle unless set.
    ComponentRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // The share of its speed the glide keeps after one second.
    float decelerationRate = 0.135f;

    glm::vec2 NormalizedPosition() const;
    // Clamped to 0…1 per axis.
    void SetNormalizedPosition(const glm::vec2& position);
    // Viewport units per second, measured while dragging and while gliding.
    glm::vec2 Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }
    // Called after the frame in which the content moved, with the new normalized position.
    EventSink<glm::vec2>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    RectTransform* Viewport() const;
    // The content's bounds in the viewport's own space.
    Rect ContentBounds() const;
    // Moves the content by `offset` in the viewport's space along the given axes, stopping at its edges;
    // returns which axes were stopped.
    glm::bvec2 MoveContent(glm::vec2 offset, glm::bvec2 axes);

    Signal<glm::vec2> onValueChanged_;
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousContentMin_{0.0f};
};

}  // namespace engine
