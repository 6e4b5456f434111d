#pragma once

#include <optional>

#include "engine/routines/routine.h"
#include "engine/scene/scene.h"
#include "ui/base_behaviour.h"

namespace engine {
class GameObject;
class ParticleEmitter;
}  // namespace engine

class OnEnableScaleBehaviour;
class TileComponent;

// The effects of one tile: its particles, its disappearance and its valid-move marker. It lives on a
// child object of the tile, which the tile shows and hides with itself.
class TileVFXController : public BaseBehaviour {
public:
    // A highlight under the tile's effects; only the stage's look uses it.
    engine::GameObject* isActivePanel = nullptr;
    // A burst the first time the zero stands on the tile.
    engine::ParticleEmitter* onZeroTilePS = nullptr;
    // Plays while the zero is off the tile.
    engine::ParticleEmitter* onZeroStopTilePS = nullptr;
    // The valid-move marker: pops in on Show and scales out on Hide.
    OnEnableScaleBehaviour* isValidIcon = nullptr;
    // A vanishing tile crumbles into this burst as it goes; the burst outlives the tile, under the effects
    // system, made once and played again at each vanishing.
    std::optional<engine::Prefab> crumblePSAsset;
    // A teleport's end flashes when a zero jumps through it.
    engine::ParticleEmitter* teleportPS = nullptr;
    TileComponent* tileComponent = nullptr;
    // A hide routine is under way.
    bool isHiding = false;
    // The marker is shown or being shown.
    bool isValid = false;

    using BaseBehaviour::Init;
    // Called by the tile at its creation; the effects start hidden, the marker too.
    void Init(TileComponent& tile);
    // Hides the effects and, while the tile is shown, starts the tile's disappearance: the tile stays
    // under the zero and vanishes in the first frame after the zero has left it.
    void Hide() override;
    void ShowOnZeroTilePS();
    // The flash of a jump through a teleport, at this end.
    void Flash();
    void SetOnZeroTileStopPSActive(bool isActive);
    // Repeated requests that change nothing do nothing.
    void SetIsValidIconActive(bool isActive);

private:
    engine::Routine HideRoutine();
    void Crumble();

    engine::RoutineHandle hideRoutine;
    engine::GameObject* crumblePSObject = nullptr;
};
