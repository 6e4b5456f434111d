#include "flow/game_states/game_state_base.h"

#include "audio/audio_system.h"
#include "board/stage_controller.h"
#include "board/stages_controller.h"
#include "board/zero_controller_interface.h"
#include "data/config.h"
#include "data/data_system.h"
#include "data/enum_names.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/saturating_math.h"
#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "flow/game_controller.h"
#include "flow/game_states/level_init_state.h"
#include "flow/game_states/main_menu_state.h"
#include "input/camera_controller.h"
#include "play/progress.h"
#include "screens/level_screen_controller.h"
#include "services/player_data_key.h"
#include "services/player_data_service.h"
#include "services/rewards.h"
#include "ui/loader_controller.h"
#include "ui/localization.h"
#include "ui/notification.h"
#include "ui/notification_panel_controller.h"
#include "ui/view_controller.h"
#include "zeros/zero_controller.h"

namespace GameStates {

void GameStateBase::Init() {
    gameController = GetGameObject().GetComponent<GameController>();
    game = &gameController->GetGame();
    screens_ = &gameController->GetScreens();
    levelController = gameController->levelController;
}

void GameStateBase::Enter() {
    // The references first: a state listens to the screens it holds.
    if (gameController == nullptr) Init();
    AddListeners();
}

void GameStateBase::Exit() { RemoveListeners(); }

void GameStateBase::StateUpdate() {
    if (EscapeKeyWentDown()) OnEscapeKeyDownEvent();
}

void GameStateBase::RemoveListeners() { connections.clear(); }

void GameStateBase::HideNotificationPanels() {
    for (NotificationPanelController* panel : {screens().notificationPanel, screens().rateUsPanel})
        if (panel != nullptr && panel->IsActive()) panel->Hide();
}

bool GameStateBase::EscapeKeyWentDown() const {
    return GetScene().Service<engine::InputSystem>().GetKeyDown(engine::Key::Escape);
}

void GameStateBase::LogFailure(const std::string& message) { engine::Log::Exception(message); }

void GameStateBase::SavePlayerData(const PlayerData& data, PlayerDataKey key) {
    PlayerDataService::SetPlayerData(data, {key}).Catch([](const PromiseError& error) {
        LogFailure(error.message);
    });
}

Level& GameStateBase::level() const { return game->level; }
Play& GameStateBase::play() const { return game->level.play; }

StageController* GameStateBase::stageController() const {
    return levelController->stagesController->CurrentStageController();
}

ZerosControllerInterface* GameStateBase::zerosController() const { return levelController->zerosController; }

ZeroController* GameStateBase::zeroController() const {
    const Zero* zero = play().CurrentZero();
    if (zero == nullptr) return nullptr;
    return dynamic_cast<ZeroController*>(
        zerosController()->ZeroControllerAt(static_cast<std::size_t>(zero->id)));
}

CameraController* GameStateBase::cameraController() const { return CameraController::Instance(); }

void GameStateBase::ToLevelInitState(std::function<void()> toNextState) {
    if (!toNextState) toNextState = [this] { gameController->To<LevelInitState>(); };

    const LevelData* levelData = DataSystem::Instance()->GetLevelDataByID(level().id);
    if (levelData == nullptr) {
        engine::Log::Error("There is no level data for " + ToString(level().id) + ".");
        return;
    }
    const std::optional<PlayerLevelData> playerLevelData =
        game->player.data.progressionData.GetLevelDataByID(level().id);

    if (game->player.data.progressionData.TotalCherriesCount() < levelData->minCherries) {
        ShowNoCollectablesPanel(*levelData);
        return;
    }

    AudioSystem::Instance()->Play("DoorClose", AudioLayerID::SFX);
    const auto onShow = [this, levelData, playerLevelData] {
        levelController->Hide();
        screens().view->HideAllScreens();
        AudioSystem::Instance()->Play("BellElevator", AudioLayerID::SFX);
        levelController->Show(game->level, *levelData,
                              playerLevelData.value_or(PlayerLevelData(game->level.id)));
        play().Init();
    };
    const auto onHide = [this, levelData, toNextState = std::move(toNextState)] {
        toNextState();
        screens().levelScreen->ShowTitle(localization::Localize(LevelData::NameKey(levelData->levelID)),
                                         1.2f);
    };
    gameController->To(TransitionGameState{.timeout = 1.0f, .onShow = onShow, .onHide = onHide});
}

void GameStateBase::Quit() {
    if (screens().notificationPanel->IsActive()) {
        screens().notificationPanel->Hide();
    } else {
        ShowQuitPanel();
    }
}

void GameStateBase::ShowQuitPanel() {
    screens().notificationPanel->Show(Notification(
        NotificationType::Yes, localization::Localize("Notification.Quit.Title"),
        localization::Localize("Notification.Quit.Content"),
        ButtonData(localization::Localize("Notification.Quit.Button"), [] { engine::Application::Quit(); })));
}

void GameStateBase::IncreasePlayCount() {
    game->session.playCount = engine::SaturatingAdd(game->session.playCount, 1);
    game->player.data.userData.playCount = engine::SaturatingAdd(game->player.data.userData.playCount, 1);
    SavePlayerData(game->player.data, PlayerDataKey::UserData);
}

void GameStateBase::RecordPlay(std::function<void()> onComplete) {
    progress::RecordPlay(game->player.data, game->level)
        .Then([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        })
        .Catch([](const PromiseError& error) { LogFailure(error.message); });
}

void GameStateBase::OnRateUsButton(bool hasReward) {
    engine::Application::OpenURL(game->publisherData.storeURL);
    game->player.data.userData.hasRatedUs = true;
    if (hasReward) GrantLives(Config::livesPerRewardedVideo);
    SavePlayerData(game->player.data, PlayerDataKey::UserData);
}

void GameStateBase::GrantLives(int amount) {
    rewards::GrantLives(game->player, amount)
        .Then([this] { ShowExtraLivesNotificationPanel(); })
        .Catch([](const PromiseError& error) { LogFailure(error.message); });
}

void GameStateBase::ShowExtraLivesNotificationPanel() {
    screens().loader->Hide();
    screens().notificationPanel->Show(Notification(
        localization::Localize("Notification.ExtraLives.Title"),
        localization::Localize("Notification.ExtraLives.Content", Config::livesPerRewardedVideo)));
}

void GameStateBase::ShowNoCollectablesPanel(const LevelData& levelData) {
    screens().notificationPanel->Show(
        Notification(NotificationType::Yes, localization::Localize("Notification.NoCollectables.Title"),
                     localization::Localize("Notification.NoCollectables.Content", levelData.minCherries),
                     ButtonData("Ok!", [this] {
                         screens().view->HideAllScreens();
                         gameController->To<MainMenuState>();
                     })));
}

}  // namespace GameStates
