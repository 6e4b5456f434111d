#pragma once

#include "flow/game_states/game_state_base.h"

namespace GameStates {

// A won level: the result is recorded, the coins are paid, and the screen offers the main menu, another
// try or the next level.
class LevelCompleteState : public GameStateBase {
public:
    void Enter() override;
    void Exit() override;
    void OnEscapeKeyDownEvent() override;

protected:
    void AddListeners() override;

private:
    // The first win after which every level counts as passed, until its message has been shown.
    bool IsEndOfGamePlay() const;
    void OnMainMenuButtonClickEvent();
    void OnTryAgainButtonClickEvent();
    void OnContinueButtonClickEvent();
    void ShowLevelCompletePanels();
    // The next level, when it exists and the player holds its cherries.
    void IncreaseLevelID();
};

}  // namespace GameStates
