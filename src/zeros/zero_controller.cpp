#include "zeros/zero_controller.h"

#include "board/tile_component.h"
#include "data/config.h"
#include "data/enum_names.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "rules/board_geometry.h"
#include "zeros/zero_states.h"
#include "zeros/zero_vfx_controller.h"

namespace {
// An engine layer of the zero's own object, apart from the layers the game names; the zero's trigger
// collider sits on a child on layer Zero.
constexpr int kZeroObjectLayer = 4;
}  // namespace

void ZeroController::Init() {
    BaseBehaviour::Init();
    vfxController->Init(*this);
    GetGameObject().SetLayer(kZeroObjectLayer);
}

void ZeroController::Init(ZeroID id, Play& newPlay) {
    zero = Zero(id);
    play = &newPlay;
    touchPanelController->SetID(ToString(id));
    Init();
}

glm::vec3 ZeroController::Position() const { return GetTransform().Position(); }

bool ZeroController::IsInTargetPosition() const {
    return targetTile != nullptr && Position() == targetTile->Position();
}

bool ZeroController::IsInEndPointPosition() const {
    return IsInTargetPosition() && targetTile->type == TileType::EndPoint;
}

bool ZeroController::IsNextToTargetPosition() const {
    return targetTile != nullptr &&
           glm::distance(Position(), targetTile->Position()) < Config::cubeSize.x * 2.0f;
}

bool ZeroController::IsInTranslation() { return IsCurrentState<ZeroStates::TranslationState>(); }

Direction ZeroController::CurrentDirection() const {
    if (targetTile == nullptr) return Direction::None;
    return ToDirection(targetTile->Position() - Position());
}

void ZeroController::Spawn(TileComponent* spawnTile) {
    Show();
    MoveTo(spawnTile);
    zero.currentTile = spawnTile;
    nextTargetTile = nullptr;
    plan = {};
    GetTransform().SetEulerAngles({0.0f, spawnTile->GetTransform().EulerAngles().y, 0.0f});
    vfxController->Show();
    ChangeState<ZeroStates::SpawnState>();
}

void ZeroController::MoveTo(TileComponent* tile) {
    Stop();
    previousTargetTile = targetTile;
    targetTile = tile;
    GetTransform().SetPosition(tile->Position());
}

void ZeroController::ToMoveState(TileComponent* tile) {
    previousTargetTile = targetTile;
    targetTile = tile;
    ChangeState<ZeroStates::MoveState>();
}

void ZeroController::SetNextTargetTile(TileComponent* tile) {
    if (nextTargetTile != nullptr && tile != nullptr && nextTargetTile->Position() == tile->Position())
        return;
    nextTargetTile = tile;
}

void ZeroController::Stop() { GetScene().Service<engine::Tweens>().Kill(&GetTransform()); }

void ZeroController::ToHazardState() {
    if (!IsCurrentState<ZeroStates::HazardState>()) ChangeState<ZeroStates::HazardState>();
}

void ZeroController::ToOverheatState() {
    if (!IsCurrentState<ZeroStates::OverheatState>() && !IsCurrentState<ZeroStates::HazardState>())
        ChangeState<ZeroStates::OverheatState>();
}

void ZeroController::ToEndPointState() {
    if (!IsCurrentState<ZeroStates::EndPointState>()) ChangeState<ZeroStates::EndPointState>();
}

void ZeroController::Update() {
    BaseBehaviourStateMachine::Update();
    zero.position = Position();
}

void ZeroController::LateUpdate() {
    BaseBehaviourStateMachine::LateUpdate();
    zero.position = Position();
}

void ZeroController::OnDisable() { Stop(); }
