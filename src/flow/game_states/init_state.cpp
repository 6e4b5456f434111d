#include "flow/game_states/init_state.h"

#include <algorithm>

#include "audio/audio_system.h"
#include "board/stages_controller.h"
#include "data/config.h"
#include "data/data_system.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/saturating_math.h"
#include "engine/input/input_system.h"
#include "flow/game_controller.h"
#include "flow/game_states/no_connection_state.h"
#include "flow/game_states/title_state.h"
#include "input/camera_controller.h"
#include "input/camera_size.h"
#include "platform/storage_notices.h"
#include "screens/settings_panel_controller.h"
#include "screens/title_screen_controller.h"
#include "screens/title_stage_controller.h"
#include "services/analytics.h"
#include "services/login_service.h"
#include "services/player_data_key.h"
#include "ui/loader_controller.h"
#include "ui/localization.h"
#include "ui/notification.h"
#include "ui/notification_panel_controller.h"

namespace GameStates {

void InitState::Enter() {
    GameStateBase::Enter();
    screens().titleScreen->Show();
    screens().loader->Show();
    levelController->stagesController->TitleStageController()->Show();
    AutoSetSize(*cameraController()->cam);
    AudioSystem::Instance()->Play("RopePull", AudioLayerID::SFX);
    WithDelay([this] { Login(); }, 1.0f);
}

void InitState::Exit() {
    RemoveListeners();
    screens().loader->Hide();
}

void InitState::Login() {
    LoginService::BackendCustomIDLogin(game->player, game->publisherData)
        .Then([this] {
            InitFromLogin();
            InitUI();
            InitLevel();
            ToTitleState();
            ShowStorageNotices();
            GamesServicesSignIn();
        })
        .Catch([this](const PromiseError& error) {
            LogFailure(error.message);
            gameController->To<NoConnectionState>();
        });
}

void InitState::InitFromLogin() {
    PlayerSettingsData& settingsData = game->player.data.settingsData;
    analytics::SetPlayerId(game->player.id);
    localization::Init(settingsData);
    AudioSystem::Instance()->Init(settingsData);
    Config::SetPublisherData(game->publisherData);
    ScaleDragThreshold();
}

void InitState::ScaleDragThreshold() {
    engine::InputSystem& input = GetScene().Service<engine::InputSystem>();
    const int threshold = input.DragThreshold();
    const int scaled =
        static_cast<int>(static_cast<float>(threshold) * engine::Application::ScreenDpi() / 160.0f);
    input.SetDragThreshold(std::max(threshold, scaled));
}

void InitState::InitUI() {
    screens().settingsPanel->Init(localization::availableLanguages, game->player.data.settingsData);
}

void InitState::InitLevel() {
    const LevelID stored = game->player.data.progressionData.currentLevelID;
    if (DataSystem::Instance()->GetLevelDataByID(stored) == nullptr) {
        // A stored level the game does not have (a record from a longer game, or a damaged one) must not
        // leave the player without a level to play.
        engine::Log::Error("The stored current level " + std::to_string(static_cast<int>(stored)) +
                           " does not exist; the first level is selected instead.");
        game->level.id = LevelID::Level001;
        // Corrected in the record as well, so that the next save does not write the fault back.
        game->player.data.progressionData.currentLevelID = LevelID::Level001;
    } else {
        game->level.id = stored;
    }
    levelController->Init(game->level);
}

void InitState::ToTitleState() {
    IncreasePlayerSessionCount();
    gameController->To<TitleState>();
}

void InitState::IncreasePlayerSessionCount() {
    game->player.data.userData.sessionCount =
        engine::SaturatingAdd(game->player.data.userData.sessionCount, 1);
    SavePlayerData(game->player.data, PlayerDataKey::UserData);
}

void InitState::ShowStorageNotices() {
    const std::vector<StorageNotice> notices = StorageNotices::Take();
    if (notices.empty()) return;
    std::string content = notices.front().content;
    for (std::size_t i = 1; i < notices.size(); ++i) content += " " + notices[i].content;
    screens().notificationPanel->Show(Notification(notices.front().title, content));
}

void InitState::GamesServicesSignIn() {
    if (game->player.data.userData.googleGamesServicesOptOut) return;
    Game* signedInGame = game;
    LoginService::GamesServicesLogin().Catch([signedInGame](const PromiseError& error) {
        LogFailure(error.message);
        signedInGame->player.data.userData.googleGamesServicesOptOut = true;
        SavePlayerData(signedInGame->player.data, PlayerDataKey::UserData);
    });
}

}  // namespace GameStates
