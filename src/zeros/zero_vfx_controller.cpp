#include "zeros/zero_vfx_controller.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "zeros/zero_controller.h"
#include "zeros/zero_vfx_states.h"

void ZeroVFXController::Init(ZeroController& zeroController) {
    this->zeroController = &zeroController;
    zero = &zeroController.zero;
    body = zeroController.body;
    play = zeroController.play;
    touchPanelController = zeroController.touchPanelController;
    initialScale = body->GetTransform().localScale;
    if (zeroFaceController) zeroFaceController->Init();
    touchPanelController->GetGameObject().SetActive(false);
    SetShadowOnGround(false);
    for (OnEnableScaleBehaviour* icon : stateIcons)
        if (icon) icon->Hide();
}

void ZeroVFXController::ToSpawnState(std::function<void()> onComplete) {
    if (IsCurrentState<ZeroVFXStates::SpawnState>() && GetState<ZeroVFXStates::SpawnState>().IsFalling())
        return;
    ChangeState<ZeroVFXStates::SpawnState>(std::move(onComplete));
}

void ZeroVFXController::ToEndPointState(std::function<void()> onComplete) {
    ChangeState<ZeroVFXStates::EndPointState>(std::move(onComplete));
}

void ZeroVFXController::ToOverheatState() {
    if (!IsCurrentState<ZeroVFXStates::OverheatState>()) ChangeState<ZeroVFXStates::OverheatState>();
}

void ZeroVFXController::ToIdleState() {
    if (!IsCurrentState<ZeroVFXStates::IdleState>()) ChangeState<ZeroVFXStates::IdleState>();
}

void ZeroVFXController::ToBlinkingState() {
    if (!IsCurrentState<ZeroVFXStates::BlinkingState>()) ChangeState<ZeroVFXStates::BlinkingState>();
}

void ZeroVFXController::ToHeaterState() {
    if (!IsCurrentState<ZeroVFXStates::HeaterState>()) ChangeState<ZeroVFXStates::HeaterState>();
}

void ZeroVFXController::ToSafeZoneState() {
    if (!IsCurrentState<ZeroVFXStates::SafeZoneState>()) ChangeState<ZeroVFXStates::SafeZoneState>();
}

void ZeroVFXController::ShowTexture(ZeroTextureID textureID) {
    body->SetMainTexture(textures[static_cast<std::size_t>(textureID)]);
}

void ZeroVFXController::SetShadowOnGround(bool onGround) {
    if (groundShadow == nullptr) return;
    body->castsShadows = !onGround;
    groundShadow->SetActive(onGround);
}

void ZeroVFXController::OnDisable() {
    if (body) GetScene().Service<engine::Tweens>().Kill(&body->GetTransform());
}

void ZeroVFXController::Beckon() {
    OnEnableScaleBehaviour* ring = stateIcons.empty() ? nullptr : stateIcons[0];
    if (ring == nullptr || !ring->GetGameObject().ActiveInHierarchy() || beckoning.IsPlaying()) return;
    beckoning = GetScene().Service<engine::Tweens>().PunchScale(ring->GetTransform(), glm::vec3(0.45f), 0.5f,
                                                                4, 0.6f);
}
