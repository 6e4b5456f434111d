#include "flow/game_states/level_complete_state.h"

#include <algorithm>

#include "audio/audio_system.h"
#include "data/config.h"
#include "data/data_system.h"
#include "engine/core/saturating_math.h"
#include "flow/game_controller.h"
#include "flow/game_states/main_menu_state.h"
#include "screens/level_complete_screen_controller.h"
#include "screens/level_screen_controller.h"
#include "services/analytics_level_complete.h"
#include "services/player_data_key.h"
#include "services/rewards.h"
#include "ui/localization.h"
#include "ui/notification.h"
#include "ui/notification_panel_controller.h"

namespace GameStates {

namespace {
// The level after `levelID`, when the game has one.
const LevelData* NextLevelData(LevelID levelID) {
    return DataSystem::Instance()->GetLevelDataByID(static_cast<LevelID>(static_cast<int>(levelID) + 1));
}
}  // namespace

void LevelCompleteState::Enter() {
    GameStateBase::Enter();
    AudioSystem* audioSystem = AudioSystem::Instance();
    audioSystem->Play("BellElevator", AudioLayerID::SFX);
    audioSystem->Play("ColaIntoGlass", AudioLayerID::SFX);
    audioSystem->Play("CanSodaOpen", AudioLayerID::SFX);
    screens().levelScreen->Hide();
    // The coins of this play are in the balance at once, so the screen shows the balance with them.
    if (rewards::WinPaysCoins(play()))
        rewards::PayWinCoins(game->player, play()).Catch([](const PromiseError& error) {
            LogFailure(error.message);
        });
    screens().levelCompleteScreen->Show(game->player, game->level);
    // The result may be stored after the player has left this screen: the messages of the win then stay
    // unshown (an end-of-game message waits for the next win), while the win is still reported, for the
    // level won even if the main menu has moved the selection on.
    RecordPlay([this, wonPlay = game->session.playCount, wonLevelID = level().id] {
        if (gameController->IsCurrentState<LevelCompleteState>() && game->session.playCount == wonPlay)
            ShowLevelCompletePanels();
        Level won;
        won.id = wonLevelID;
        analytics::SendLevelComplete(won, game->player.data.progressionData);
    });
}

void LevelCompleteState::Exit() {
    RemoveListeners();
    // The messages of this win belong to its screen: none stays open over what the player goes to.
    HideNotificationPanels();
    AudioSystem::Instance()->Pause("ColaIntoGlass", AudioLayerID::SFX);
}

void LevelCompleteState::AddListeners() {
    GameStateBase::AddListeners();
    Listen(screens().levelCompleteScreen->MainMenuClicked(), [this] { OnMainMenuButtonClickEvent(); });
    Listen(screens().levelCompleteScreen->TryAgainClicked(), [this] { OnTryAgainButtonClickEvent(); });
    Listen(screens().levelCompleteScreen->ContinueClicked(), [this] { OnContinueButtonClickEvent(); });
}

bool LevelCompleteState::IsEndOfGamePlay() const {
    const PlayerData& data = game->player.data;
    return !data.userData.hasSeenEndOfGamePanel &&
           data.progressionData.PassedLevelsCount() >= DataSystem::Instance()->levelCount;
}

void LevelCompleteState::ShowLevelCompletePanels() {
    PlayerData& data = game->player.data;
    if (IsEndOfGamePlay()) {
        data.userData.hasSeenEndOfGamePanel = true;
        SavePlayerData(data, PlayerDataKey::UserData);
        // Only the game's own levels hold cherries: the record kept for the level after the last one, or a
        // record of a level this build does not have, counts none.
        int collected = 0;
        for (const PlayerLevelData& record : data.progressionData.levelsData)
            if (DataSystem::Instance()->GetLevelDataByID(record.id) != nullptr)
                collected = engine::SaturatingAdd(collected, record.collectableCount);
        const int missingCherries = std::max(0, DataSystem::Instance()->CherryCount() - collected);
        screens().notificationPanel->Show(
            Notification(NotificationType::Yes, localization::Localize("Notification.EndOfGame.Title"),
                         localization::Localize("Notification.EndOfGame.Content", missingCherries),
                         ButtonData(localization::Localize("Notification.EndOfGame.Button"), [] {})));
    } else if (game->IsLevelCompleteRateUsPanelSession()) {
        game->session.hasShownLevelCompleteRateUsPanel = true;
        screens().rateUsPanel->Show(Notification(
            NotificationType::Yes, localization::Localize("Notification.RateUs.LevelComplete.Title"),
            localization::Localize("Notification.RateUs.LevelComplete.Content",
                                   Config::livesPerRewardedVideo),
            ButtonData(localization::Localize("Notification.RateUs.Button"),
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
    screens().levelCompleteScreen->Hide();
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
