#include "zeros/zeros_controller.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "input/touch_panel_controller.h"

namespace {
// Made at boot, so that the common stages need no zero made while they are shown.
constexpr int kZerosMadeAtBoot = 2;
}  // namespace

void ZerosController::Init() {
    BaseBehaviour::Init();
    zeroControllers.clear();
    panelConnections.clear();
}

void ZerosController::Init(Level& level) {
    for (int i = 0; i < kZerosMadeAtBoot; ++i) InstantiateZeroController(level.play);
}

void ZerosController::Show(Play& play, const std::vector<TileComponent*>& spawnPoints) {
    BaseBehaviour::Show();
    play.zeros.clear();
    for (TileComponent* spawnPoint : spawnPoints) {
        ZeroController* zeroController = nullptr;
        for (ZeroController* pooled : zeroControllers)
            if (!pooled->IsActive()) {
                zeroController = pooled;
                break;
            }
        if (zeroController == nullptr) zeroController = InstantiateZeroController(play);
        if (zeroController == nullptr) return;
        zeroController->zero.Init();
        play.SetZero(zeroController->zero);
        zeroController->Spawn(spawnPoint);
    }
}

void ZerosController::Hide() {
    BaseBehaviour::Hide();
    for (ZeroController* zeroController : zeroControllers) zeroController->Hide();
}

ZeroControllerInterface* ZerosController::ZeroControllerAt(std::size_t index) const {
    return index < zeroControllers.size() ? zeroControllers[index] : nullptr;
}

ZeroController* ZerosController::InstantiateZeroController(Play& play) {
    engine::GameObject& instance = GetScene().Instantiate(zeroAsset, &GetGameObject());
    auto* zeroController = instance.GetComponent<ZeroController>();
    if (zeroController == nullptr) {
        engine::Log::Error("The zero asset \"" + instance.Name() + "\" has no ZeroController at its root.");
        return nullptr;
    }
    zeroController->Init(static_cast<ZeroID>(zeroControllers.size()), play);
    zeroControllers.push_back(zeroController);
    ForwardTouches(*zeroController);
    return zeroController;
}

void ZerosController::ForwardTouches(ZeroController& zeroController) {
    TouchPanelController* panel = zeroController.touchPanelController;
    if (panel == nullptr) return;
    const ZeroID id = zeroController.zero.id;
    panelConnections.push_back(
        panel->Tapped().Connect([this, id](const TapData&) { zeroTapped_.Raise(id); }));
    panelConnections.push_back(
        panel->Swiped().Connect([this, id](const SwipeData& swipe) { zeroSwiped_.Raise(id, swipe); }));
}
