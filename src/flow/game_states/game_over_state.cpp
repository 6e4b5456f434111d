#include "flow/game_states/game_over_state.h"

#include "audio/audio_system.h"
#include "data/config.h"
#include "data/data_system.h"
#include "flow/game_controller.h"
#include "flow/game_states/main_menu_state.h"
#include "screens/game_over_screen_controller.h"
#include "screens/level_screen_controller.h"
#include "ui/localization.h"
#include "ui/notification.h"
#include "ui/notification_panel_controller.h"
#include "zeros/zero_controller.h"
#include "zeros/zero_states.h"

namespace GameStates {

void GameOverState::Enter() {
    GameStateBase::Enter();
    if (playCount == game->session.playCount) return;
    playCount = game->session.playCount;
    AudioSystem::Instance()->Play("GameShowBuzzer", AudioLayerID::SFX);
    screens().levelScreen->Hide();
    RecordPlay();
    screens().gameOverScreen->Show(game->player, BrokenByHazard());
    // The offers belong to this play's game-over screen: a player who has left it by then never sees them.
    WithDelay(
        [this, lostPlay = playCount] {
            if (gameController->IsCurrentState<GameOverState>() && game->session.playCount == lostPlay)
                ShowGameOverPanels();
        },
        0.3f);
}

bool GameOverState::BrokenByHazard() const {
    for (const Zero* zero : play().zeros) {
        auto* controller = dynamic_cast<ZeroController*>(
            zerosController()->ZeroControllerAt(static_cast<std::size_t>(zero->id)));
        if (controller != nullptr && controller->IsCurrentState<ZeroStates::HazardState>()) return true;
    }
    return false;
}

void GameOverState::Exit() {
    GameStateBase::Exit();
    // The offers of this loss belong to its screen: none stays open over what the player goes to.
    HideNotificationPanels();
}

void GameOverState::AddListeners() {
    GameStateBase::AddListeners();
    Listen(screens().gameOverScreen->HomeClicked(), [this] { OnMainMenuButtonClickEvent(); });
    Listen(screens().gameOverScreen->TryAgainClicked(), [this] { OnTryAgainButtonClickEvent(); });
}

bool GameOverState::NextLevelIsUnlocked() const {
    const int next = static_cast<int>(level().id) + 1;
    if (next >= DataSystem::Instance()->levelCount) return false;
    const LevelData* nextData = DataSystem::Instance()->GetLevelDataByID(static_cast<LevelID>(next));
    return nextData != nullptr &&
           game->player.data.progressionData.TotalCherriesCount() >= nextData->minCherries;
}

void GameOverState::ShowGameOverPanels() {
    if (game->IsGameOverRateUsPanelSession()) {
        game->session.hasShownGameOverRateUsPanel = true;
        screens().rateUsPanel->Show(Notification(
            NotificationType::Yes, localization::Localize("Notification.RateUs.GameOver.Title"),
            localization::Localize("Notification.RateUs.GameOver.Content", Config::livesPerRewardedVideo),
            ButtonData(localization::Localize("Notification.RateUs.Button"),
                       [this] { OnRateUsButton(true); })));
        return;
    }
    const std::optional<PlayerLevelData> record =
        game->player.data.progressionData.GetLevelDataByID(level().id);
    if (record && record->playCount >= Config::playCountForNextLevelPanel &&
        record->state <= LevelState::Played && NextLevelIsUnlocked()) {
        screens().notificationPanel->Show(Notification(
            NotificationType::Yes, localization::Localize("Notification.NextLevel.Title"),
            localization::Localize("Notification.NextLevel.Content", Config::livesPerRewardedVideo),
            ButtonData(localization::Localize("Notification.NextLevel.Button"), [this] { ToNextLevel(); })));
    }
}

void GameOverState::ToNextLevel() {
    level().IncreaseLevelID();
    game->player.data.progressionData.currentLevelID = level().id;
    ToLevelInitState();
}

void GameOverState::OnMainMenuButtonClickEvent() {
    screens().gameOverScreen->Hide();
    gameController->To<MainMenuState>();
}

void GameOverState::OnEscapeKeyDownEvent() { OnMainMenuButtonClickEvent(); }

void GameOverState::OnTryAgainButtonClickEvent() { ToLevelInitState(); }

}  // namespace GameStates
