#pragma once

#include <string>
#include <utility>

#include "engine/events/signal.h"
#include "engine/input/pointer_handlers.h"
#include "engine/scene/component.h"
#include "input/swipe_data.h"
#include "input/tap_data.h"

// A screen area or scene object that turns the player's touches into game events: a click is a tap, and a
// stroke (press to release) is one swipe, raised the moment its displacement first goes farther than
// Config::minDragMagnitudeToSwipe from the press, with the direction it has at that moment. Whatever the
// finger does afterwards, until it lifts, raises nothing more: one stroke is one move. Each panel raises
// its own taps and swipes, stamped with its id for a listener of several panels. A panel whose object is
// inactive raises nothing.
class TouchPanelController : public engine::Component,
                             public engine::PointerClickHandler,
                             public engine::BeginDragHandler,
                             public engine::DragHandler,
                             public engine::EndDragHandler {
public:
    engine::EventSink<const TapData&>& Tapped() { return tapped_; }
    engine::EventSink<const SwipeData&>& Swiped() { return swiped_; }

    std::string id;

    void SetID(std::string newId) { id = std::move(newId); }

    // A tap or a drag made by other means than the pointer (the keyboard), raised as the pointer's would
    // be: only while the panel's object is shown, and a drag only beyond the swipe threshold.
    void Tap(const glm::vec2& position);
    void Drag(const glm::vec2& value);

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    // A new stroke may raise its swipe.
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    // The stroke ends; it raises nothing.
    void OnEndDrag(const engine::PointerEventData& eventData) override;

private:
    engine::Signal<const TapData&> tapped_;
    engine::Signal<const SwipeData&> swiped_;
    bool hasSwiped_ = false;
};
