#pragma once

#include <functional>
#include <optional>

#include "flow/game_states/game_state_base.h"
#include "rules/play_types.h"

class SwipeData;
struct Hint;

namespace GameStates {

// The base of the states that run a level: the pause button, the back key as the pause button, and the
// hint button.
class BasePlayState : public GameStateBase {
public:
    void Enter() override;
    void OnEscapeKeyDownEvent() override;

protected:
    void AddListeners() override;
    // A swipe anywhere on the board, on a zero, the ground or the background, until the state is left.
    void ListenToSwipes(std::function<void(const SwipeData&)> onSwipe);
    // Leaves for the main menu with the board exactly as it is, so that continue can resume it; refused
    // once the play is lost.
    void OnPauseButtonClickEvent();

    // The hint button's price for the next hint of this play, against the player's coins.
    void ShowHintPrice();
    // The player has acted: the hint shown, or searched for, no longer fits the play and goes. A tap that
    // chooses the zero the hint said to choose keeps it: its stroke is still to come.
    void OnPlayerActed(std::optional<ZeroID> chosenZero = std::nullopt);
    // Takes a hint off the board and stops a search: the play is lost or left.
    void ClearHint();

private:
    // Asks for a hint from the play as it stands, unless one is under way or shown, the play is lost or the
    // player lacks the coins (the button says how many).
    void OnHintButtonClickEvent();
    // The free restart of a play that can no longer be won.
    void OnHintRestartButtonClickEvent();
    // The search has answered for the play counted `playCount`; `generation` is the hint controller's
    // when it was asked.
    void OnHintFound(const Hint& hint, int playCount, int generation);
    void ShowHint(const Hint& hint);
    // The strokes of this play so far, every zero's together.
    int MovesCount() const;
};

}  // namespace GameStates
