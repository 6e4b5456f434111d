#pragma once

#include <string>

#include "flow/game_states/game_state_base.h"

namespace GameStates {

// The settings panel over the main menu: language, music, sound effects, rating and leaving the game. The
// settings are saved each time the panel is left.
class SettingsState : public GameStateBase {
public:
    void Enter() override;
    void Exit() override;
    void OnEscapeKeyDownEvent() override;

protected:
    void AddListeners() override;

private:
    void OnCloseButtonClickEvent();
    void OnSelectButtonClickEvent(const std::string& value);
    void OnMusicToggleGroupClickEvent(int index);
    void OnSFXToggleGroupClickEvent(int index);
    void OnRateUsButtonClickEvent();
    void OnExitGameButtonClickEvent();
};

}  // namespace GameStates
