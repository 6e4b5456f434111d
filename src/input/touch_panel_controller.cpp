#include "input/touch_panel_controller.h"

#include "engine/scene/game_object.h"
#include "rules/config.h"

void TouchPanelController::Tap(const glm::vec2& position) {
    if (!IsEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    TapEvent.Raise(TapData(id, position));
}

void TouchPanelController::Drag(const glm::vec2& value) {
    if (!IsEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    const SwipeData swipe(id, value);
    if (swipe.magnitude > Config::minDragMagnitudeToSwipe) SwipeEvent.Raise(swipe);
}

void TouchPanelController::OnPointerClick(const engine::PointerEventData& eventData) {
    Tap(eventData.position);
}

void TouchPanelController::OnDrag(const engine::PointerEventData& eventData) {
    Drag(eventData.position - eventData.pressPosition);
}

void TouchPanelController::OnEndDrag(const engine::PointerEventData&) {}
