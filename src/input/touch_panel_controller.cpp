#include "input/touch_panel_controller.h"

#include "data/config.h"
#include "engine/scene/game_object.h"

void TouchPanelController::Tap(const glm::vec2& position) {
    if (!IsEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    tapped_.Raise(TapData(id, position));
}

// A key press is a whole stroke at once: one swipe when it goes far enough.
void TouchPanelController::Drag(const glm::vec2& value) {
    if (!IsEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    const SwipeData swipe(id, value);
    if (swipe.magnitude > Config::minDragMagnitudeToSwipe) swiped_.Raise(swipe);
}

void TouchPanelController::OnPointerClick(const engine::PointerEventData& eventData) {
    Tap(eventData.position);
}

void TouchPanelController::OnBeginDrag(const engine::PointerEventData&) { hasSwiped_ = false; }

void TouchPanelController::OnDrag(const engine::PointerEventData& eventData) {
    if (hasSwiped_ || !IsEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    const SwipeData swipe(id, eventData.position - eventData.pressPosition);
    if (swipe.magnitude <= Config::minDragMagnitudeToSwipe) return;
    hasSwiped_ = true;
    swiped_.Raise(swipe);
}

void TouchPanelController::OnEndDrag(const engine::PointerEventData&) { hasSwiped_ = false; }
