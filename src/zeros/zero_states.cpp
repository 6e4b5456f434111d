#include "zeros/zero_states.h"

#include <string_view>

#include <glm/geometric.hpp>

#include "audio/audio_system.h"
#include "board/scene_board.h"
#include "board/tile_component.h"
#include "board/translating_tile_component.h"
#include "data/config.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "rules/board_geometry.h"
#include "zeros/zero_vfx_controller.h"

namespace ZeroStates {
namespace {

// Vibrations and elasticity of the body's jump: it springs up and swings back to rest.
constexpr int kJumpVibrato = 10;
constexpr float kJumpElasticity = 1.0f;
// Shorter slides than this are silent.
constexpr float kWhipDistance = 0.5f;

void PlaySound(std::string_view clipName) {
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Play(clipName, AudioLayerID::SFX);
}

void PauseSound(std::string_view clipName) {
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Pause(clipName, AudioLayerID::SFX);
}

}  // namespace

void ZeroStateBase::Init() {
    zeroController = GetGameObject().GetComponent<ZeroController>();
    vfxController = zeroController->vfxController;
    zero = &zeroController->zero;
    play = zeroController->play;
    body = zeroController->body;
    animationData = Config::animationData;
}

void ZeroStateBase::Enter() {
    BaseBehaviourStateController::Enter();
    if (zeroController == nullptr) Init();
}

engine::Tweens& ZeroStateBase::Tweens() const { return GetScene().Service<engine::Tweens>(); }

void ZeroStateBase::SetRotation() {
    const Direction direction = zeroController->CurrentDirection();
    if (direction == Direction::None) return;
    const float yaw = static_cast<float>(ToYAngles(direction));
    Tweens()
        .Rotate(GetTransform(), {0.0f, yaw, 0.0f}, animationData.time / Config::rotationSpeedRatio)
        .SetEase(animationData.ease, animationData.easeValue, animationData.easePeriod);
}

void SpawnState::Enter() {
    ZeroStateBase::Enter();
    vfxController->ToSpawnState([this] { zeroController->ChangeState<InTargetPositionState>(); });
}

void InTargetPositionState::StateUpdate() {
    if (zeroController->nextTargetTile != nullptr && !IsOnTeleport()) {
        zeroController->ToMoveState(zeroController->nextTargetTile);
        zeroController->nextTargetTile = nullptr;
    }
    ToTranslationState();
}

bool InTargetPositionState::IsOnTeleport() const {
    const TileComponent* target = zeroController->targetTile;
    return target != nullptr && target->child != nullptr &&
           target->child->behaviourType == TileBehaviourType::Static;
}

void InTargetPositionState::ToTranslationState() {
    if (play == nullptr || !play->HasActiveZeros() || play->CurrentZero() == nullptr) return;
    TileComponent* target = zeroController->targetTile;
    if (target != nullptr && play->CurrentZero()->currentTile == target &&
        target->behaviourType == TileBehaviourType::Translation) {
        auto* tile = dynamic_cast<TranslatingTileComponent*>(target);
        if (tile == nullptr) return;
        // A ride is taken once per rest: resting on a tile ridden last time, the zero stays put.
        if (translationTile != tile) tile->hasMoved = false;
        if (tile->hasMoved) return;
        // The ride the move's plan holds; else the ride waits while another zero stands at the far end.
        const bool planned =
            zeroController->plan.Take(MoveLeg::Kind::Ride, *tile, play->StrokeCount()) != nullptr;
        if (!planned && !RideDestination(*tile, *play)) return;
        translationTile = tile;
        tile->hasMoved = true;
        zeroController->ChangeState<TranslationState>();
        return;
    }
    // Only a rest of this zero's own elsewhere ends the ride's rest; another zero being chosen does not.
    if (play->CurrentZero() == zero) translationTile = nullptr;
}

void MoveState::Enter() {
    ZeroStateBase::Enter();
    zeroController->Stop();
    const glm::vec3 target = zeroController->targetTile->Position();
    const float distance = glm::distance(zeroController->Position(), target);
    PlayMoveSound(distance);

    jump = Tweens()
               .PunchPosition(body->GetTransform(), {0.0f, jumpAnimationData.value, 0.0f},
                              jumpAnimationData.time, kJumpVibrato, kJumpElasticity)
               .SetEase(jumpAnimationData.ease);
    Tweens()
        .Move(GetTransform(), target, distance * animationData.time)
        .SetEase(animationData.ease, animationData.easeValue, animationData.easePeriod)
        // The slide may end after the zero has already been sent on (to its end point, a hazard): then
        // the arrival belongs to that state, which has no way out but a new spawn.
        .OnComplete([this] {
            if (zeroController->IsCurrentState<MoveState>())
                zeroController->ChangeState<InTargetPositionState>();
        });
    SetRotation();
}

void MoveState::Exit() {
    ZeroStateBase::Exit();
    // Killed, not paused: a paused jump would never end and every slide would leave one behind.
    jump.Kill();
    body->GetTransform().localPosition = glm::vec3(0.0f);
}

void MoveState::PlayMoveSound(float distance) {
    if (distance > kWhipDistance) PlaySound("Whip");
}

void TranslationState::Enter() {
    ZeroStateBase::Enter();
    translationTile = dynamic_cast<TranslatingTileComponent*>(zeroController->targetTile);
    if (translationTile != nullptr) Translate(*translationTile);
    SetRotation();
}

void TranslationState::Translate(TranslatingTileComponent& tile) {
    const glm::vec3 destination = tile.TargetPosition();
    const float distance = glm::distance(destination, tile.Position());
    PlaySound("MotorMachine");
    Tweens()
        .Move(GetTransform(), destination, distance * animationData.time * 2.0f)
        .SetEase(animationData.ease, distance * animationData.value)
        .OnComplete([this] {
            if (zeroController->IsCurrentState<TranslationState>())
                zeroController->ChangeState<InTargetPositionState>();
        });
    tile.Move();
}

void TranslationState::Exit() {
    ZeroStateBase::Exit();
    PauseSound("MotorMachine");
}

void HazardState::Enter() {
    ZeroStateBase::Enter();
    zeroController->Stop();
    vfxController->ToOverheatState();
}

void HazardState::Exit() {
    ZeroStateBase::Exit();
    body->GetGameObject().SetActive(true);
}

void OverheatState::Enter() {
    ZeroStateBase::Enter();
    vfxController->ToOverheatState();
}

void OverheatState::Exit() {
    ZeroStateBase::Exit();
    body->GetGameObject().SetActive(true);
}

void EndPointState::Enter() {
    ZeroStateBase::Enter();
    zero->isInEndPoint = true;
    vfxController->ToEndPointState([this] { zeroController->Hide(); });
}

}  // namespace ZeroStates
