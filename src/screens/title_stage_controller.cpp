#include "screens/title_stage_controller.h"

#include "engine/core/log.h"

void TitleStageController::Init() {
    BaseBehaviour::Init();
    for (ZeroController* zeroController : zeroControllers)
        if (zeroController != nullptr) zeroController->Init();
    Hide();
}

void TitleStageController::Show() {
    BaseBehaviour::Show();
    if (title != nullptr) title->SetActive(true);
    if (stage != nullptr) stage->SetActive(true);
}

void TitleStageController::Hide() {
    BaseBehaviour::Hide();
    if (title != nullptr) title->SetActive(false);
    if (stage != nullptr) stage->SetActive(false);
    // A zero caught mid-cycle would otherwise stand frozen on the board when it is shown again.
    for (ZeroController* zeroController : zeroControllers)
        if (zeroController != nullptr) zeroController->Hide();
}

void TitleStageController::Play() {
    if (spawnPoint == nullptr || endPoint == nullptr) {
        engine::Log::Error("The title stage needs a spawn point and an end point; its zeros stay hidden.");
        return;
    }
    // Two shows at once would drive every zero from two cycles.
    StopAllRoutines();
    (void)StartRoutine(MainMenuRoutine());
}

engine::Routine TitleStageController::MainMenuRoutine() {
    for (ZeroController* zeroController : zeroControllers) {
        if (zeroController == nullptr) continue;
        (void)StartRoutine(ZeroRoutine(zeroController));
        co_await engine::WaitSeconds{1.0f};
    }
}

engine::Routine TitleStageController::ZeroRoutine(ZeroController* zeroController) {
    while (GetGameObject().ActiveInHierarchy()) {
        zeroController->Spawn(spawnPoint);
        co_await engine::WaitSeconds{1.0f};
        zeroController->ToMoveState(endPoint);
        while (!zeroController->IsInEndPointPosition()) co_await engine::WaitSeconds{0.1f};
        zeroController->ToEndPointState();
        co_await engine::WaitSeconds{1.0f};
    }
}
