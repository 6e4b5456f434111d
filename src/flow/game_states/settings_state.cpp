#include "flow/game_states/settings_state.h"

#include "audio/audio_system.h"
#include "flow/game_controller.h"
#include "flow/game_states/main_menu_state.h"
#include "platform/localization_tables.h"
#include "screens/language_panel_controller.h"
#include "screens/settings_panel_controller.h"
#include "services/player_data_key.h"
#include "ui/footer_controller.h"

namespace GameStates {

void SettingsState::Enter() {
    GameStateBase::Enter();
    AudioSystem::Instance()->Play("PopMouth", AudioLayerID::SFX);
    settingsPanelController->Show();
    footerController->Show();
}

void SettingsState::Exit() {
    RemoveListeners();
    settingsPanelController->Hide();
    footerController->Hide();
    SavePlayerData(game->player.data, PlayerDataKey::SettingsData);
}

void SettingsState::AddListeners() {
    GameStateBase::AddListeners();
    Listen(settingsPanelController->CloseClicked(), [this] { OnCloseButtonClickEvent(); });
    Listen(settingsPanelController->languagePanelController->LanguageClicked(),
           [this](const std::string& value) { OnSelectButtonClickEvent(value); });
    Listen(settingsPanelController->MusicToggled(),
           [this](int index) { OnMusicToggleGroupClickEvent(index); });
    Listen(settingsPanelController->SoundToggled(), [this](int index) { OnSFXToggleGroupClickEvent(index); });
    Listen(settingsPanelController->RateUsClicked(), [this] { OnRateUsButtonClickEvent(); });
    Listen(settingsPanelController->ExitGameClicked(), [this] { OnExitGameButtonClickEvent(); });
}

void SettingsState::OnCloseButtonClickEvent() { gameController->To<MainMenuState>(); }

void SettingsState::OnEscapeKeyDownEvent() {
    // The back key closes what is on top: a question asked from the panel (quit, rate us) first, so that
    // none is left open over the main menu.
    if (notificationPanelController->IsActive() || rateUsPanelController->IsActive()) {
        HideNotificationPanels();
        return;
    }
    OnCloseButtonClickEvent();
}

void SettingsState::OnSelectButtonClickEvent(const std::string& value) {
    LocalizationTables::SetCurrentLanguage(value);
    game->player.data.settingsData.language = value;
    settingsPanelController->Show();
}

void SettingsState::OnMusicToggleGroupClickEvent(int index) {
    const bool isActive = index == 0;
    game->player.data.settingsData.musicIsActive = isActive;
    AudioSystem* audioSystem = AudioSystem::Instance();
    audioSystem->SetMusicActive(isActive);
    if (isActive) audioSystem->PlayRandomMusicClip();
}

void SettingsState::OnSFXToggleGroupClickEvent(int index) {
    const bool isActive = index == 0;
    game->player.data.settingsData.sfxAreActive = isActive;
    AudioSystem::Instance()->SetSFXActive(isActive);
}

void SettingsState::OnRateUsButtonClickEvent() { OnRateUsButton(false); }

void SettingsState::OnExitGameButtonClickEvent() { Quit(); }

}  // namespace GameStates
