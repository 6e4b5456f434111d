#pragma once

#include "flow/game_states/game_state_base.h"

namespace GameStates {

// The start of the game: the title over the title stage, the login one second later, and analytics, the
// texts, the sound, the title data and the input set up from what the login brought. A failed login leads to
// NoConnectionState.
class InitState : public GameStateBase {
public:
    void Enter() override;
    void Exit() override;

private:
    void Login();
    void InitFromLogin();
    void InitUI();
    void InitLevel();
    void ToTitleState();
    void IncreasePlayerSessionCount();
    // A drag needs the same physical distance on every screen: the threshold grows with the dpi.
    void ScaleDragThreshold();
    // What the start found wrong with the files on this device (a store kept aside), told over the title.
    void ShowStorageNotices();
    // Unless the player opted out; a failed sign-in opts them out for good.
    void GamesServicesSignIn();
};

}  // namespace GameStates
