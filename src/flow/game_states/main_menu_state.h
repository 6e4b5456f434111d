#pragma once

#include "flow/game_states/game_state_base.h"
#include "rules/direction.h"

namespace GameStates {

// The pause and level-choice menu: continue resumes the play left on the board, or starts the chosen
// level through the door; restart always starts it afresh. On a keyboard, Up and Tab step to the next
// level, Down to the one before, as the picker's buttons do (Return presses play).
class MainMenuState : public GameStateBase {
public:
    void Enter() override;
    void StateUpdate() override;
    void OnEscapeKeyDownEvent() override;

protected:
    void AddListeners() override;

private:
    void OnSettingsButtonClickEvent();
    void OnLevelSelectionPanelSelectButtonClickEvent(Direction direction);
    void OnRestartButtonClickEvent();
    void OnContinueButtonClickEvent();
    void ShowMainMenuScreen();
    // The stage shown is the selected level's, with a play of it under way that continue goes back to.
    bool IsPlayUnderWay() const;
};

}  // namespace GameStates
