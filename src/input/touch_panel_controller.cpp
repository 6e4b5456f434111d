#include "input/touch_panel_controller.h"

#include "rules/config.h"

void TouchPanelController::OnPointerClick(const engine::PointerEventData& eventData) {
    if (!IsEnabled()) return;
    TapEvent.Raise(TapData(id, eventData.position));
}

void TouchPanelController::OnDrag(const engine::PointerEventData& eventData) {
    if (!IsEnabled()) return;
    const SwipeData swipe(id, eventData.position - eventData.pressPosition);
    if (swipe.magnitude > Config::minDragMagnitudeToSwipe) SwipeEvent.Raise(swipe);
}

void TouchPanelController::OnEndDrag(const engine::PointerEventData&) {}
