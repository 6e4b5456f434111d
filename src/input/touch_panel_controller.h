#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/events/event.h"
#include "engine/input/pointer_handlers.h"
#include "engine/scene/component.h"
#include "input/swipe_data.h"
#include "input/tap_data.h"

using TapEventHandler = std::function<void(const TapData&)>;
using SwipeEventHandler = std::function<void(const SwipeData&)>;

// A screen area or scene object that turns the player's touches into game events: a click is a tap, and a
// stroke (press to release) is one swipe, raised the moment its displacement first goes farther than
// Config::minDragMagnitudeToSwipe from the press, with the direction it has at that moment. Whatever the
// finger does afterwards, until it lifts, raises nothing more: one stroke is one move. One tap event and
// one swipe event serve every panel; each carries the id of the panel it came from. A panel whose object
// is inactive raises nothing.
class TouchPanelController : public engine::Component,
                             public engine::PointerClickHandler,
                             public engine::BeginDragHandler,
                             public engine::DragHandler,
                             public engine::EndDragHandler {
public:
    static inline engine::Event<TouchPanelController, const TapData&> TapEvent;
    static inline engine::Event<TouchPanelController, const SwipeData&> SwipeEvent;

    std::string id;

    void SetID(std::string newId) { id = std::move(newId); }

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    // A new stroke may raise its swipe.
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    // The stroke ends; it raises nothing.
    void OnEndDrag(const engine::PointerEventData& eventData) override;

private:
    bool hasSwiped_ = false;
};
