#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// The game states a covered change can lead to. LevelSelectionState names no state class.
enum class GameStateID : std::int32_t {
    LevelCompleteState = 0,
    GameOverState = 1,
    TransitionState = 2,
    PlayState = 3,
    LevelInitState = 4,
    LevelSelectionState = 5,
};

// Which transition panel plays; an index into the transition panels.
enum class TransitionID : std::int32_t {
    Door = 0,
};

// The member's name ("TransitionState"); "" for a value outside the enumeration.
std::string ToString(GameStateID value);
std::string ToString(TransitionID value);

// A change of level covered by a transition panel, its fields named as a definition's are: the panel
// closes over the screen in the first half of `timeout`, `onShow` runs while it covers the screen, and
// `onHide` at the end.
struct TransitionGameState {
    // The state that plays the transition.
    GameStateID id = GameStateID::TransitionState;
    // Seconds, the whole transition.
    float timeout = 1.0f;
    // Seconds before the panel starts.
    float initialDelay = 0.0f;
    TransitionID transitionID = TransitionID::Door;
    std::function<void()> onShow;
    std::function<void()> onHide;
};
