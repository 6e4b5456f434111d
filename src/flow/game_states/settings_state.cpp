#include "flow/game_states/settings_state.h"

#include "audio/audio_system.h"
#include "flow/game_controller.h"
#include "flow/game_states/main_menu_state.h"
#include "platform/localization_tables.h"
#include "screens/language_panel_controller.h"
#include "screens/settings_panel_controller.h"
#include "services/player_data_key.h"
#include "ui/footer_controller.h"
#include "ui/notification_panel_controller.h"

namespace GameStates {

void SettingsState::Enter() {
    GameStateBase::Enter();
    AudioSystem::Instance()->Play("PopMouth", AudioLayerID::SFX);
    screens().settingsPanel->Show();
    screens().footer->Show();
}

void SettingsState::Exit() {
    RemoveListeners();
    screens().settingsPanel->Hide();
    screens().footer->Hide();
    SavePlayerData(game->player.data, PlayerDataKey::SettingsData);
}

void SettingsState::AddListeners() {
    GameStateBase::AddListeners();
    Listen(screens().settingsPanel->CloseClicked(), [this] { OnCloseButtonClickEvent(); });
    Listen(screens().settingsPanel->languagePanelController->LanguageClicked(),
           [this](const std::string& value) { OnSelectButtonClickEvent(value); });
    Listen(screens().settingsPanel->MusicToggled(),
           [this](int index) { OnMusicToggleGroupClickEvent(index); });
    Listen(screens().settingsPanel->SoundToggled(), [this](int index) { OnSFXToggleGroupClickEvent(index); });
    Listen(screens().settingsPanel->RateUsClicked(), [this] { OnRateUsButtonClickEvent(); });
    Listen(screens().settingsPanel->ExitGameClicked(), [this] { OnExitGameButtonClickEvent(); });
}

void SettingsState::OnCloseButtonClickEvent() { gameController->To<MainMenuState>(); }

void SettingsState::OnEscapeKeyDownEvent() {
    // The back key closes what is on top: a question asked from the panel (quit, rate us) first, so that
    // none is left open over the main menu.
    if (screens().notificationPanel->IsActive() || screens().rateUsPanel->IsActive()) {
        HideNotificationPanels();
        return;
    }
    OnCloseButtonClickEvent();
}

void SettingsState::OnSelectButtonClickEvent(const std::string& value) {
    LocalizationTables::SetCurrentLanguage(value);
    game->player.data.settingsData.language = value;
    screens().settingsPanel->Show();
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
