#include "flow/game_states/level_complete_state.h"

#include "audio/audio_system.h"
#include "flow/game_controller.h"
#include "flow/game_states/main_menu_state.h"
#include "rules/config.h"
#include "rules/data_system.h"
#include "screens/level_complete_screen_controller.h"
#include "screens/level_screen_controller.h"
#include "services/coins_level_complete_update_system.h"
#include "services/level_complete_analytics_event_system.h"
#include "services/player_data_key.h"
#include "services/player_data_service.h"
#include "ui/localization_system.h"
#include "ui/notification.h"

namespace GameStates {

namespace {
// The level after `levelID`, when the game has one.
const LevelData* NextLevelData(LevelID levelID) {
    return DataSystem::Instance()->GetLevelDataByID(static_cast<LevelID>(static_cast<int>(levelID) + 1));
}
}  // namespace

void LevelCompleteState::Enter() {
    BaseState::Enter();
    AudioSystem* audioSystem = AudioSystem::Instance();
    audioSystem->Play("BellElevator", AudioLayerID::SFX);
    audioSystem->Play("ColaIntoGlass", AudioLayerID::SFX);
    audioSystem->Play("CanSodaOpen", AudioLayerID::SFX);
    levelScreenController->Hide();
    levelCompleteScreenController->Show(game->player, game->level);
    ApplyLevelDataSystem([this] {
        ShowLevelCompletePanels();
        LevelCompleteAnalyticsEventSystem::Log(game->level, game->player.data.progressionData);
    });
    if (play().collectedDekos > 0)
        CoinsLevelCompleteUpdateSystem::Apply(game->player, play()).Catch([](const PromiseError& error) {
            LogFailure(error.message);
        });
}

void LevelCompleteState::Exit() {
    RemoveListeners();
    AudioSystem::Instance()->Pause("ColaIntoGlass", AudioLayerID::SFX);
}

void LevelCompleteState::AddListeners() {
    BaseState::AddListeners();
    Listen(LevelCompleteScreenController::MainMenuButtonClickEvent, [this] { OnMainMenuButtonClickEvent(); });
    Listen(LevelCompleteScreenController::TryAgainButtonClickEvent, [this] { OnTryAgainButtonClickEvent(); });
    Listen(LevelCompleteScreenController::ContinueButtonClickEvent, [this] { OnContinueButtonClickEvent(); });
}

void LevelCompleteState::RemoveListeners() { BaseState::RemoveListeners(); }

bool LevelCompleteState::IsEndOfGamePlay() const {
    const PlayerData& data = game->player.data;
    return !data.userData.hasSeenEndOfGamePanel &&
           data.progressionData.PassedLevelsCount() >= DataSystem::Instance()->levelCount;
}

void LevelCompleteState::ShowLevelCompletePanels() {
    PlayerData& data = game->player.data;
    if (IsEndOfGamePlay()) {
        data.userData.hasSeenEndOfGamePanel = true;
        PlayerDataService::SetPlayerData(data, {PlayerDataKeyName(PlayerDataKey::UserData)})
            .Catch([](const PromiseError&) {});
        const int missingCherries =
            DataSystem::Instance()->CherryCount() - data.progressionData.TotalCherriesCount();
        notificationPanelController->Show(
            Notification(NotificationType::Yes, LocalizationSystem::Localize("Notification.EndOfGame.Title"),
                         LocalizationSystem::Localize("Notification.EndOfGame.Content", missingCherries),
                         ButtonData(LocalizationSystem::Localize("Notification.EndOfGame.Button"), [] {})));
    } else if (game->IsLevelCompleteRateUsPanelSession()) {
        game->session.hasShownLevelCompleteRateUsPanel = true;
        rateUsPanelController->Show(Notification(
            NotificationType::Yes, LocalizationSystem::Localize("Notification.RateUs.LevelComplete.Title"),
            LocalizationSystem::Localize("Notification.RateUs.LevelComplete.Content",
                                         Config::livesPerRewardedVideo),
            ButtonData(LocalizationSystem::Localize("Notification.RateUs.Button"),
                       [this] { OnRateUsButton(true); })));
    }
}

void LevelCompleteState::IncreaseLevelID() {
    const LevelData* next = NextLevelData(level().id);
    PlayerProgressionData& progression = game->player.data.progressionData;
    if (next == nullptr || progression.TotalCherriesCount() < next->minCherries) return;
    level().IncreaseLevelID();
    progression.currentLevelID = level().id;
}

void LevelCompleteState::OnMainMenuButtonClickEvent() {
    IncreaseLevelID();
    levelCompleteScreenController->Hide();
    gameController->To<MainMenuState>();
}

void LevelCompleteState::OnEscapeKeyDownEvent() { OnMainMenuButtonClickEvent(); }

void LevelCompleteState::OnTryAgainButtonClickEvent() { ToLevelInitState(); }

void LevelCompleteState::OnContinueButtonClickEvent() {
    const LevelData* next = NextLevelData(level().id);
    if (next == nullptr) return;
    if (game->player.data.progressionData.TotalCherriesCount() < next->minCherries) {
        ShowNoCollectablesPanel(*next);
        return;
    }
    IncreaseLevelID();
    ToLevelInitState();
}

}  // namespace GameStates
