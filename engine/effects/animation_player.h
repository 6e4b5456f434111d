#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// One state of an animation (a face at rest, a blink): how long it lasts, and what follows it.
struct AnimationState {
    std::string name;
    float length = 1.0f;  // Seconds.
    bool loop = false;
    // The state that follows when this one ends (unless it loops); empty holds the last frame.
    std::string next;
};

// Plays the states of an animation by name, as state that the front end draws: which state shows and how
// far into it. Time runs with the game clock; a state that ends passes on to its `next`.
class AnimationPlayer : public Component {
public:
    // Entered each time the object becomes active; empty enters none.
    std::string defaultState;

    // Adds a state, or replaces the one of the same name.
    void AddState(AnimationState state);
    const std::vector<AnimationState>& States() const { return states_; }
    bool HasState(const std::string& name) const;

    // Plays the state from its start. A name that is no state is logged and changes nothing.
    void Play(const std::string& name);

    // The state showing now; none before anything was played.
    const AnimationState* CurrentState() const;
    // Seconds into the current state.
    float StateTime() const;

protected:
    void OnEnable() override;

private:
    int IndexOf(const std::string& name) const;
    // Passes on through every state that has ended since it was entered.
    void Settle() const;

    std::vector<AnimationState> states_;
    mutable int current_ = -1;
    mutable float enteredAt_ = 0.0f;
};

}  // namespace engine
