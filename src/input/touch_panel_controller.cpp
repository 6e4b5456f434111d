#include "input/touch_panel_controller.h"

#include "rules/config.h"

void TouchPanelController::OnPointerClick(const engine::PointerEventData& eventData) {
    if (!IsEnabled()) return;
    TapEvent.Raise(TapData(id, eventData.position));
}

void TouchPanelController::OnBeginDrag(const engine::PointerEventData&) { hasSwiped_ = false; }

void TouchPanelController::OnDrag(const engine::PointerEventData& eventData) {
    if (!IsEnabled() || hasSwiped_) return;
    const SwipeData swipe(id, eventData.position - eventData.pressPosition);
    if (swipe.magnitude <= Config::minDragMagnitudeToSwipe) return;
    hasSwiped_ = true;
    SwipeEvent.Raise(swipe);
}

void TouchPanelController::OnEndDrag(const engine::PointerEventData&) { hasSwiped_ = false; }
