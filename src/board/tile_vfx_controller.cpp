#include "board/tile_vfx_controller.h"

#include "board/tile_component.h"
#include "board/vfx_system.h"
#include "engine/effects/particle_emitter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "ui/on_enable_scale_behaviour.h"

void TileVFXController::Init(TileComponent& tile) {
    BaseBehaviour::Init();
    tileComponent = &tile;
    if (isValidIcon) isValidIcon->GetGameObject().SetActive(false);
    isHiding = false;
    isValid = false;
}

void TileVFXController::Hide() {
    BaseBehaviour::Hide();
    if (!tileComponent) return;
    // The routine runs on the tile, since this object has just been switched off, and ends with the tile:
    // one cut short by the stage being hidden is over, so that the tile can vanish again in a later play.
    if (isHiding && !GetScene().Routines().IsRunning(hideRoutine)) isHiding = false;
    if (tileComponent->IsActive() && !isHiding) hideRoutine = tileComponent->StartRoutine(HideRoutine());
}

engine::Routine TileVFXController::HideRoutine() {
    isHiding = true;
    while (tileComponent->isZeroTile || tileComponent->isUnderZero) co_await engine::WaitFrame{};
    Crumble();
    tileComponent->NoteHidden();
    tileComponent->GetGameObject().SetActive(false);
    isHiding = false;
}

void TileVFXController::Crumble() {
    if (!crumblePSObject && crumblePSAsset) {
        VFXSystem* effects = VFXSystem::Instance();
        if (!effects) return;
        crumblePSObject = &GetScene().Instantiate(*crumblePSAsset, &effects->GetGameObject());
    }
    if (!crumblePSObject) return;
    crumblePSObject->GetTransform().SetPosition(GetTransform().Position());
    if (auto* emitter = crumblePSObject->GetComponentInChildren<engine::ParticleEmitter>()) emitter->Play();
}

void TileVFXController::Flash() {
    if (teleportPS) teleportPS->Play();
}

void TileVFXController::ShowOnZeroTilePS() {
    if (onZeroTilePS && !onZeroTilePS->IsPlaying()) onZeroTilePS->Play();
}

void TileVFXController::SetOnZeroTileStopPSActive(bool isActive) {
    if (!onZeroStopTilePS) return;
    if (isActive && !onZeroStopTilePS->IsPlaying())
        onZeroStopTilePS->Play();
    else if (!isActive && onZeroStopTilePS->IsPlaying())
        onZeroStopTilePS->Stop();
}

void TileVFXController::SetIsValidIconActive(bool isActive) {
    if (!isValidIcon || isValid == isActive) return;
    isValid = isActive;
    if (isActive) isValidIcon->GetGameObject().SetActive(false);
    // The marker follows one frame later. On effects that are hidden (a vanished tile, the tiles that
    // never show theirs) nothing can be seen or scheduled: the marker is simply left off.
    if (!IsActive()) {
        isValidIcon->GetGameObject().SetActive(false);
        return;
    }
    OnEnableScaleBehaviour* icon = isValidIcon;
    if (isActive)
        WithDelay([icon] { icon->Show(); }, Time().deltaTime);
    else
        WithDelay([icon] { icon->Hide(); }, Time().deltaTime);
}
