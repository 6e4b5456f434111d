#pragma once

#include <functional>

#include "engine/scene/component.h"

// The base of nearly every component of the game: one small life cycle and a one-shot delayed call.
// A component counts as shown when its object is active in the hierarchy.
class BaseBehaviour : public engine::Component {
public:
    // True when the object and all its parents are active.
    virtual bool IsActive() const;
    // Activates the object and at once deactivates it again: its creation and when-enabled setup run
    // once, even if it was laid out inactive, and it ends hidden. Called once at start-up by its owner.
    virtual void Init();
    virtual void Show();
    virtual void Hide();
    // Calls `action` once after `time` game seconds, never inside this call, not even for 0. The call is
    // dropped if the object is hidden before then. There is no handle: it cannot be cancelled.
    virtual void WithDelay(std::function<void()> action, float time);
    virtual void SetActive(bool isActive);
};
