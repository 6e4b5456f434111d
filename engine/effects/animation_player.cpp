#include "engine/effects/animation_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {

void AnimationPlayer::AddState(AnimationState state) {
    const int index = IndexOf(state.name);
    if (index >= 0)
        states_[static_cast<std::size_t>(index)] = std::move(state);
    else
        states_.push_back(std::move(state));
}

bool AnimationPlayer::HasState(const std::string& name) const { return IndexOf(name) >= 0; }

int AnimationPlayer::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimationPlayer::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void AnimationPlayer::Play(const std::string& name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("The animation of \"" + GetGameObject().Name() + "\" has no state \"" + name + "\".");
        return;
    }
    current_ = index;
    enteredAt_ = Time().time;
}

void AnimationPlayer::Settle() const {
    const float now = Time().time;
    while (current_ >= 0) {
        const AnimationState& state = states_[static_cast<std::size_t>(current_)];
        const int next = state.next.empty() ? -1 : IndexOf(state.next);
        if (state.loop || next < 0 || !(state.length > 0.0f) || now - enteredAt_ < state.length) return;
        enteredAt_ += state.length;
        current_ = next;
    }
}

const AnimationState* AnimationPlayer::CurrentState() const {
    Settle();
    return current_ >= 0 ? &states_[static_cast<std::size_t>(current_)] : nullptr;
}

float AnimationPlayer::StateTime() const {
    const AnimationState* state = CurrentState();
    if (state == nullptr) return 0.0f;
    const float elapsed = Time().time - enteredAt_;
    if (state->loop && state->length > 0.0f) return std::fmod(elapsed, state->length);
    return state->length > 0.0f ? std::min(elapsed, state->length) : 0.0f;
}

}  // namespace engine
