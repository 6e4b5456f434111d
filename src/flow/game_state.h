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

// Names a game state.
struct GameState {
    explicit GameState(GameStateID id) : id(id) {}
    GameStateID id;
};

// A request for a change of level covered by a transition panel: the panel closes over the screen in half
// of `timeout`, `onShow` runs while it covers the screen, and `onHide` at the end.
struct TransitionGameState : GameState {
    TransitionGameState(GameStateID id, float timeout, std::function<void()> onHide,
                        TransitionID transitionID, std::function<void()> onShow)
        : TransitionGameState(id, timeout, std::move(onHide), 0.0f, transitionID, std::move(onShow)) {}
    TransitionGameState(GameStateID id, float timeout, std::function<void()> onHide, float initialDelay,
                        TransitionID transitionID, std::function<void()> onShow)
        : GameState(id),
          timeout(timeout),
          onHide(std::move(onHide)),
          onShow(std::move(onShow)),
          transitionID(transitionID),
          initialDelay(initialDelay) {}

    // Seconds, the whole transition.
    float timeout;
    std::function<void()> onHide;
    std::function<void()> onShow;
    TransitionID transitionID;
    // Seconds before the panel starts.
    float initialDelay;
};
