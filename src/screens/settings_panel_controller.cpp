#include "screens/settings_panel_controller.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "screens/language_panel_controller.h"
#include "screens/toggle_group_controller.h"
#include "services/player_settings_data.h"
#include "ui/button_animation_controller.h"
#include "ui/localization.h"

void SettingsPanelController::Init() {
    BaseBehaviour::Init();
    if (background != nullptr) background->OnClick().Connect([this] { closeClicked_.Raise(); });
    if (closeButton != nullptr) closeButton->Init([this] { closeClicked_.Raise(); });
    if (musicToggleGroupController != nullptr)
        musicToggleGroupController->Init([this](int index) { musicToggled_.Raise(index); });
    if (sfxToggleGroupController != nullptr)
        sfxToggleGroupController->Init([this](int index) { soundToggled_.Raise(index); });
    if (languagePanelController != nullptr) languagePanelController->BaseBehaviour::Init();
    if (rateUsButton != nullptr) rateUsButton->OnClick().Connect([this] { rateUsClicked_.Raise(); });
    if (exitGameButton != nullptr) exitGameButton->OnClick().Connect([this] { exitGameClicked_.Raise(); });
}

void SettingsPanelController::Init(const std::vector<std::string>& languages, PlayerSettingsData& settings) {
    playerSettingsData = &settings;
    if (languagePanelController != nullptr) languagePanelController->Init(languages);
}

void SettingsPanelController::Show() {
    BaseBehaviour::Show();
    // Before the login there are no settings to show.
    if (playerSettingsData == nullptr) return;
    if (languagePanelController != nullptr) {
        const auto& languages = localization::availableLanguages;
        const auto found = std::find(languages.begin(), languages.end(), playerSettingsData->language);
        languagePanelController->Show(found == languages.end() ? -1
                                                               : static_cast<int>(found - languages.begin()));
    }
    if (musicToggleGroupController != nullptr)
        musicToggleGroupController->Show(playerSettingsData->musicIsActive ? 0 : 1);
    if (sfxToggleGroupController != nullptr)
        sfxToggleGroupController->Show(playerSettingsData->sfxAreActive ? 0 : 1);
}
