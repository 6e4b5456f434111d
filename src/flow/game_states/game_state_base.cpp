#include "flow/game_states/game_state_base.h"

#include "board/stage_controller.h"
#include "board/stages_controller.h"
#include "board/zero_controller_interface.h"
#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "flow/game_controller.h"
#include "input/camera_controller.h"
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

bool GameStateBase::EscapeKeyWentDown() const {
    return GetScene().Service<engine::InputSystem>().GetKeyDown(engine::Key::Escape);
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

}  // namespace GameStates
