#include "flow/game_controller.h"

#include "board/level_controller.h"
#include "board/stage_file.h"
#include "board/stages_controller.h"
#include "data/config.h"
#include "data/data_system.h"
#include "data/enum_names.h"
#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "flow/extension_methods.h"
#include "flow/game_states/init_state.h"
#include "flow/game_states/transition_state.h"
#include "input/camera_controller.h"
#include "platform/main_thread_queue_pump.h"
#include "platform/outbox_game_backend.h"
#include "play/camera_bounds.h"
#include "services/analytics_first_session_quit.h"
#include "ui/view_controller.h"

void GameController::Awake() {
    // Backend replies reach the game through the queue that this pump drains every frame.
    GetScene().Service<MainThreadQueuePump>();

    game = std::make_unique<Game>();
    balanceCorrected =
        OutboxGameBackend::BalanceCorrectedEvent.Connect([this](const std::string& code, int balance) {
            Player& player = game->player;
            Currency* shown = code == CurrencyCodeName(CurrencyCode::CO)   ? &player.coins
                              : code == CurrencyCodeName(CurrencyCode::LV) ? &player.lives
                                                                           : nullptr;
            if (shown == nullptr || shown->value == balance) return;
            engine::Log::Info("The " + code + " balance shown goes from " + std::to_string(shown->value) +
                              " to " + std::to_string(balance) + ": the backend refused a change of it.");
            shown->SetValue(balance);
        });
    viewController->Init();
    screens = Screens{.view = viewController,
                      .titleScreen = viewController->titleScreenController.Get(),
                      .mainMenuScreen = viewController->mainMenuScreenController.Get(),
                      .levelScreen = viewController->levelScreenController.Get(),
                      .levelCompleteScreen = viewController->levelCompleteScreenController.Get(),
                      .gameOverScreen = viewController->gameOverScreenController.Get(),
                      .settingsPanel = viewController->settingsPanelController.Get(),
                      .notificationPanel = viewController->notificationPanelController,
                      .rateUsPanel = viewController->rateUsPanelController,
                      .footer = viewController->footerController,
                      .loader = viewController->loaderController,
                      .transitionPanel = viewController->transitionPanelController,
                      .groundPanel = groundPanel,
                      .backgroundPanel = backgroundPanel};
    levelController->Init();
    GetScene().Service<engine::Tweens>().Reserve(Config::tweenersCapacity, Config::sequencesCapacity);

    // A fault in a stage or level data file would shift every level behind it, so the game does not start
    // with one. The stages have logged theirs already.
    if (!levelController->stagesController->LoadErrors().empty()) {
        CannotStart("its stage files have faults");
        return;
    }
    // The boot shows the title stage first of all; its faults have been logged where it was read.
    if (levelController->stagesController->TitleStageController() == nullptr) {
        CannotStart("its title stage is missing or has faults");
        return;
    }
    DataSystem* dataSystem = DataSystem::Instance();
    if (dataSystem == nullptr) {
        // There, but not a JSON object, is no missing file: the one to mend is named as it stands.
        CannotStart(engine::Assets::ReadText("DataSystem.json")
                        ? "the asset \"DataSystem\" (DataSystem.json) is not a JSON object"
                        : "the asset \"DataSystem\" (DataSystem.json) is missing");
        return;
    }
    const std::vector<LoadError> errors = dataSystem->Init();
    for (const LoadError& error : errors) engine::Log::Error(error.ToString());
    if (!errors.empty()) {
        CannotStart("its level data files have faults");
        return;
    }
    if (const std::optional<LoadError> mismatch =
            CheckStageCount(levelController->stagesController->StageFileCount(), dataSystem->levelCount)) {
        engine::Log::Error(mismatch->ToString());
        CannotStart("its stage files and level data files do not match");
        return;
    }
    if (!CheckCameraBounds(*dataSystem)) {
        CannotStart("its level data files have faults");
        return;
    }
    To<GameStates::InitState>();
}

bool GameController::CheckCameraBounds(const DataSystem& dataSystem) const {
    const CameraController* camera = CameraController::Instance();
    if (camera == nullptr) return true;
    bool held = true;
    for (const StageDefinition& stage : levelController->stagesController->StageAssets()) {
        const LevelData* levelData = dataSystem.GetLevelDataByID(stage.levelID);
        if (levelData == nullptr) continue;
        if (const auto fault =
                CameraBoundsFault(*levelData, stage.rows, stage.columns, camera->initialPosition)) {
            engine::Log::Error(
                LoadError{Config::levelDataResourcesPath, 0, ToString(stage.levelID) + ": " + *fault}
                    .ToString());
            held = false;
        }
    }
    return held;
}

void GameController::CannotStart(const std::string& reason) {
    engine::Log::Error("The game cannot start: " + reason + ".");
    engine::Application::Quit(1);
}

void GameController::OnApplicationPause(bool) {
    if (game == nullptr) return;
    if (analytics::IsFirstSession(game->player)) analytics::SendFirstSessionQuit(game->player);
}

void GameController::To(const TransitionGameState& transitionGameState) {
    const StateType* type = ExtensionMethods::ToType(transitionGameState.id);
    auto* transitionState = type ? dynamic_cast<GameStates::TransitionState*>(&GetState(*type)) : nullptr;
    if (transitionState == nullptr) {
        engine::Log::Error("A covered change of level needs the transition state, not " +
                           ToString(transitionGameState.id) + ".");
        return;
    }
    transitionState->SetTransitionGameState(transitionGameState);
    ChangeState(*type);
}

void GameController::ToPreviousState() { Return(); }
