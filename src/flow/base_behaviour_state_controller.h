#pragma once

#include <functional>

#include "ui/base_behaviour.h"

// One state of a machine: a component on the machine's own object, created the first time the machine
// asks for it and kept, with its fields, from one visit to the next. Only the current state is called.
class BaseBehaviourStateController : public BaseBehaviour {
public:
    // Entering subscribes the state's handlers; leaving removes exactly those.
    virtual void Enter() { AddListeners(); }
    virtual void Exit() { RemoveListeners(); }
    // Every frame, physics step and after-frame while the state is current.
    virtual void StateUpdate() {}
    virtual void StateFixedUpdate() {}
    virtual void StateLateUpdate() {}
    // What a state does with the callback is its own affair; the machine sets it before Enter.
    virtual void SetOnComplete(std::function<void()> callback) { onComplete = std::move(callback); }

protected:
    BaseBehaviourStateController() = default;
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}

    std::function<void()> onComplete;
};
