#include "zeros/zero_vfx_states.h"

#include <algorithm>
#include <string_view>

#include "audio/audio_system.h"
#include "board/tile_component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "rules/board_geometry.h"
#include "zeros/zero_controller.h"

namespace ZeroVFXStates {
namespace {

void PlaySound(std::string_view clipName) {
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Play(clipName, AudioLayerID::SFX);
}

bool IsOnHeater(const Zero& zero) {
    return zero.currentTile != nullptr && zero.currentTile->type == TileType::Heater;
}

// The body's height at no health left, as a share of its full height.
constexpr float kMeltedHeight = 0.4f;

}  // namespace

void ZeroVfxStateBase::Init() {
    vfx = GetGameObject().GetComponent<ZeroVFXController>();
    initialScale = vfx->initialScale;
}

void ZeroVfxStateBase::Enter() {
    BaseBehaviourStateController::Enter();
    if (vfx == nullptr) Init();
    touchPanelRoutine = StartRoutine(TouchPanelControllerStateRoutine());
}

void ZeroVfxStateBase::Exit() {
    StopRoutine(touchPanelRoutine);
    BaseBehaviourStateController::Exit();
}

engine::Transform& ZeroVfxStateBase::BodyTransform() const { return body()->GetTransform(); }

engine::Tweens& ZeroVfxStateBase::Tweens() const { return GetScene().Service<engine::Tweens>(); }

engine::Routine ZeroVfxStateBase::TouchPanelControllerStateRoutine() {
    OnEnableScaleBehaviour* selectable = vfx->stateIcons.size() > 0 ? vfx->stateIcons[0] : nullptr;
    OnEnableScaleBehaviour* selected = vfx->stateIcons.size() > 1 ? vfx->stateIcons[1] : nullptr;
    engine::GameObject& panel = touchPanelController()->GetGameObject();
    while (true) {
        if (play()->ActiveZeros().size() < 2 || zero()->isInEndPoint) {
            if (selectable) selectable->Hide([panelObject = &panel] { panelObject->SetActive(false); });
            if (selected) selected->Hide();
            co_await engine::WaitFrame{};
            co_return;
        }
        co_await engine::WaitSeconds{0.1f};
        panel.SetActive(true);
        const bool isCurrent = play()->IsCurrentZero(zero()->id);
        if (selected) selected->SetActive(isCurrent);
        if (selectable) selectable->SetActive(!isCurrent);
    }
}

engine::Routine ZeroVfxStateBase::ScaleRoutine() {
    do {
        co_await engine::WaitSeconds{0.1f};
        const Stat& health = zero()->health;
        if (health.value > 0.0f) {
            const float height = Map(health.NormalizedPercentage(), 0.0f, 1.0f, kMeltedHeight, 1.0f);
            const glm::vec3 scale{initialScale.x, initialScale.y * height, initialScale.z};
            BodyTransform().localScale = scale;
            if (vfx->dropPS) vfx->dropPS->shapeScale = scale;
        }
    } while (IsActive());
}

void SpawnState::Enter() {
    ZeroVfxStateBase::Enter();
    body()->GetGameObject().SetActive(true);
    vfx->SetShadowOnGround(true);
    vfx->ShowTexture(ZeroTextureID::Regular);
    PlaySound("IceDrop");

    engine::Transform& bodyTransform = BodyTransform();
    const glm::vec3 start = bodyTransform.Position();
    const float tileHeight = zero()->currentTile ? zero()->currentTile->Position().y : start.y;
    bodyTransform.localScale = glm::vec3(0.0f);
    bodyTransform.SetPosition({start.x, tileHeight + 4.0f, start.z});

    if (vfx->onCollisionPS) vfx->onCollisionPS->Play();
    if (vfx->zeroFaceController) vfx->zeroFaceController->Show();

    const AnimationData& spawn = vfx->spawnAnimationData;
    Tweens().Scale(bodyTransform, initialScale, spawn.time * 0.5f).SetEase(spawn.ease, spawn.easeValue);
    fall = Tweens()
               .Move(bodyTransform, {start.x, tileHeight + 1.0f, start.z}, spawn.time)
               .SetEase(spawn.ease, spawn.easeValue)
               .OnComplete([this, landed = onComplete] {
                   if (landed) landed();
                   if (IsActive()) vfx->ToIdleState();
               });
}

void SpawnState::Exit() {
    vfx->SetShadowOnGround(false);
    ZeroVfxStateBase::Exit();
}

void IdleState::Enter() {
    ZeroVfxStateBase::Enter();
    vfx->ShowTexture(ZeroTextureID::Regular);
    if (play()) scaleRoutine = StartRoutine(ScaleRoutine());
}

void IdleState::Exit() {
    StopRoutine(scaleRoutine);
    ZeroVfxStateBase::Exit();
}

void IdleState::StateUpdate() {
    if (!play()) return;
    const Zero& current = *zero();
    if (vfx->dropPS) {
        if (current.IsSafe() || current.IsInInitialSpawnPoint())
            vfx->dropPS->Stop();
        else if (!vfx->dropPS->IsPlaying())
            vfx->dropPS->Play();
    }
    // Each test reads the zero as it is now; when several hold, the last one wins within this frame.
    if (IsOnHeater(current)) vfx->ToHeaterState();
    if (current.IsSafe()) vfx->ToSafeZoneState();
    if (current.IsInCountdown()) vfx->ToBlinkingState();
}

void BlinkingState::Enter() {
    ZeroVfxStateBase::Enter();
    blinkingRoutine = StartRoutine(BlinkingRoutine());
}

void BlinkingState::Exit() {
    StopRoutine(blinkingRoutine);
    ZeroVfxStateBase::Exit();
}

void BlinkingState::StateUpdate() {
    if (!zero()->IsInCountdown() && !IsOnHeater(*zero())) vfx->ToIdleState();
}

engine::Routine BlinkingState::BlinkingRoutine() {
    ZeroTextureID texture = ZeroTextureID::Regular;
    // Once the play is lost the body keeps the colour it has.
    while (!play()->IsGameOver()) {
        co_await engine::WaitSeconds{0.2f};
        texture = texture == ZeroTextureID::Regular ? ZeroTextureID::Red : ZeroTextureID::Regular;
        if (texture == ZeroTextureID::Red) PlaySound("IceCrack");
        vfx->ShowTexture(texture);
    }
}

void HeaterState::Enter() {
    ZeroVfxStateBase::Enter();
    heaterRoutine = StartRoutine(HeaterRoutine());
    scaleRoutine = StartRoutine(ScaleRoutine());
}

void HeaterState::Exit() {
    StopRoutine(heaterRoutine);
    StopRoutine(scaleRoutine);
    ZeroVfxStateBase::Exit();
}

void HeaterState::StateUpdate() {
    // Melting fast on the heater, the zero still warns the player once its health runs short; the blinking
    // goes on for as long as it stays on the heater.
    if (zero()->IsInCountdown()) vfx->ToBlinkingState();
}

engine::Routine HeaterState::HeaterRoutine() {
    PlaySound("IceCrack");
    vfx->ShowTexture(ZeroTextureID::Red);
    co_await engine::WaitSeconds{0.2f};
    while (IsOnHeater(*zero())) co_await engine::WaitSeconds{0.01f};
    vfx->ShowTexture(ZeroTextureID::Regular);
    vfx->ToIdleState();
}

void SafeZoneState::Enter() {
    ZeroVfxStateBase::Enter();
    safeZoneRoutine = StartRoutine(SafeZoneRoutine());
    scaleRoutine = StartRoutine(ScaleRoutine());
}

void SafeZoneState::Exit() {
    StopRoutine(safeZoneRoutine);
    StopRoutine(scaleRoutine);
    ZeroVfxStateBase::Exit();
}

engine::Routine SafeZoneState::SafeZoneRoutine() {
    PlaySound("IceCrack");
    vfx->ShowTexture(ZeroTextureID::Cool);
    co_await engine::WaitSeconds{0.2f};
    while (zero()->IsSafe()) co_await engine::WaitSeconds{0.01f};
    vfx->ShowTexture(ZeroTextureID::Regular);
    vfx->ToIdleState();
}

void OverheatState::Enter() {
    ZeroVfxStateBase::Enter();
    PlaySound("IceBreak");
    const AnimationData& disable = vfx->disableAnimationData;
    engine::GameObject& bodyObject = body()->GetGameObject();
    // A whole body swells as it bursts; one that has melted away collapses from what is left of it, so it
    // never seems to grow back before it goes.
    const float height = initialScale.y > 0.0f ? BodyTransform().localScale.y / initialScale.y : 1.0f;
    const float swell = std::clamp((height - kMeltedHeight) / (1.0f - kMeltedHeight), 0.0f, 1.0f);
    Tweens()
        .Scale(BodyTransform(), glm::vec3(disable.value), disable.time)
        .SetEase(disable.ease, disable.easeValue * swell)
        .OnComplete([&bodyObject] { bodyObject.SetActive(false); });
    if (vfx->onOverheatPS) vfx->onOverheatPS->Play();
    if (vfx->zeroFaceController) vfx->zeroFaceController->Play(ZeroFaceID::Alarm);
}

void EndPointState::Enter() {
    ZeroVfxStateBase::Enter();
    vfx->SetShadowOnGround(true);
    PlaySound("PopMouth");
    if (vfx->zeroFaceController) vfx->zeroFaceController->Play(ZeroFaceID::Alarm);

    // Entered again, the sinking starts over from where the body is.
    shrink.Kill();
    sink.Kill();
    const AnimationData& endPoint = vfx->endPointAnimationData;
    engine::Transform& bodyTransform = BodyTransform();
    // The zero may arrive while it still slides: it sinks into the middle of its end point, not where it
    // stood as it arrived.
    const TileComponent* endPointTile = vfx->zeroController ? vfx->zeroController->TargetTile() : nullptr;
    const glm::vec3 position = endPointTile ? endPointTile->Position() : bodyTransform.Position();
    shrink = Tweens()
                 .Scale(bodyTransform, glm::vec3(0.0f), endPoint.time * 0.5f)
                 .SetEase(endPoint.ease, endPoint.easeValue);
    sink = Tweens()
               .Move(bodyTransform, {position.x, -2.0f, position.z}, endPoint.time)
               .SetEase(endPoint.ease, endPoint.easeValue)
               .OnComplete([sunk = onComplete] {
                   if (sunk) sunk();
               });
    for (OnEnableScaleBehaviour* icon : vfx->stateIcons)
        if (icon) icon->Hide();
}

void EndPointState::Exit() {
    vfx->SetShadowOnGround(false);
    ZeroVfxStateBase::Exit();
}

}  // namespace ZeroVFXStates
