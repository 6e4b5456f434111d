#pragma once

#include <cstdint>

#include "flow/game_states/game_state_base.h"

namespace GameStates {

// A lost level: the attempt is recorded once per play, and the screen offers home or another try, and
// sometimes the rate-us offer or a shortcut to the next level.
class GameOverState : public GameStateBase {
public:
    void Enter() override;
    void Exit() override;
    void OnEscapeKeyDownEvent() override;

protected:
    void AddListeners() override;

private:
    bool NextLevelIsUnlocked() const;
    void OnMainMenuButtonClickEvent();
    void OnTryAgainButtonClickEvent();
    void ShowGameOverPanels();
    // Whether a zero of the play met a hazard (its state says so), rather than melting.
    bool BrokenByHazard() const;
    void ToNextLevel();

    // The session's play count of the last loss handled here: a second change to this state for the same
    // play does nothing more.
    std::int32_t playCount = -1;
};

}  // namespace GameStates
