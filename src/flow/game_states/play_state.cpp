#include "flow/game_states/play_state.h"

#include <utility>

#include "board/collectable_controller.h"
#include "board/hazard_controller.h"
#include "board/portable_tile_component.h"
#include "board/stage_controller.h"
#include "board/stages_controller.h"
#include "board/tile_component.h"
#include "board/tile_vfx_controller.h"
#include "board/vfx_system.h"
#include "flow/game_controller.h"
#include "flow/game_states/end_point_state.h"
#include "flow/game_states/game_over_state.h"
#include "flow/game_states/zero_selection_state.h"
#include "flow/game_states/zero_tap.h"
#include "flow/panel_flows/saving.h"
#include "input/camera_controller.h"
#include "play/heat_system.h"
#include "play/movement.h"
#include "play/platform_call.h"
#include "play/tile_system.h"
#include "rules/board_geometry.h"
#include "screens/level_screen_controller.h"
#include "screens/stroke_guide_controller.h"
#include "services/player_data_key.h"
#include "services/player_data_service.h"
#include "zeros/zero_controller.h"

namespace GameStates {

void PlayState::Enter() {
    BasePlayState::Enter();
    // Entered again after a hand-over, a lost play stays lost.
    isInGameOver = gameOverPlayCount == game->session.playCount;
    screens().levelScreen->Show(level());
    ShowHintPrice();
    ShowStrokeGuide();
}

void PlayState::Exit() {
    if (screens().levelScreen->strokeGuide != nullptr) screens().levelScreen->strokeGuide->Hide();
    BasePlayState::Exit();
}

void PlayState::AddListeners() {
    BasePlayState::AddListeners();
    ListenToSwipes([this](const SwipeData& swipeData) { OnTouchPanelSwipeEvent(swipeData); });
    Listen(HazardController::OnZeroTriggerEnterEvent,
           [this](HazardType hazardType) { OnHazardZeroTriggerEnterEvent(hazardType); });
    Listen(CollectableController::TriggerEnterEvent,
           [this](CollectableID collectableID, CollectableType collectableType) {
               OnCollectableTriggerEnterEvent(collectableID, collectableType);
           });
    Listen(zerosController()->ZeroTapped(), [this](ZeroID zeroID) { OnZeroTapped(zeroID); });
}

void PlayState::StateUpdate() {
    // 1. The back key pauses; the rules below still run in this frame.
    if (EscapeKeyWentDown()) OnEscapeKeyDownEvent();
    if (stageController() == nullptr || zeroController() == nullptr) return;

    // Each step asks for the selected zero anew: an arrival in step 6 selects the next zero at once.
    // 2. The tile under the zero and the one ahead of it.
    TileSystem::Apply(zeroController(), *stageController());
    // 3. and 4.
    ApplyArrowTile();
    ApplyTileAhead();
    // 5. The markers of the cells the zero can reach.
    levelController->vfxSystem->ShowValidTiles();

    // 6. Arrival; the rest of the frame still runs.
    if (CurrentTileIs(TileType::EndPoint)) gameController->To<EndPointState>();

    // 7. A hazard tile breaks the zero at once; anywhere else the zeros melt.
    if (CurrentTileIs(TileType::Hazard)) {
        play().CurrentZero()->health.SetValue(0.0f);
        zeroController()->ToHazardState();
    } else {
        HeatSystem::Apply(level(), Time().deltaTime);
        OverheatMeltedZeros();
    }

    // 8.
    if (play().IsGameOver() && !isInGameOver) ToGameOver();
}

bool PlayState::CurrentTileIs(TileType type) const {
    const Zero* zero = play().CurrentZero();
    return zero != nullptr && zeroController() != nullptr && zero->currentTile != nullptr &&
           zero->currentTile->type == type;
}

void PlayState::ApplyArrowTile() {
    const TileComponent* currentTile = play().CurrentZero()->currentTile;
    if (currentTile == nullptr || currentTile->type != TileType::Auto) return;
    // A platform riding on the arrow has to make its move before the arrow pushes the zero on.
    if (platform_call::ZeroWaitsOn(play(), *stageController(), *currentTile)) return;
    movement::MoveAuto(play(), *zeroController(), *stageController());
}

void PlayState::ApplyTileAhead() {
    ZeroController& selected = *zeroController();
    TileComponent* followingTile = play().CurrentZero()->followingTile;
    if (followingTile == nullptr || !followingTile->HasChild()) return;
    TileComponent* child = followingTile->child;

    switch (child->behaviourType) {
        case TileBehaviourType::Static:
            // A teleport: the zero resting before it is put onto the linked tile, unless it came from there
            // or another zero stands there, or it has vanished.
            // A swipe queued on the way in was made for where the zero comes to rest: it leaves from the far
            // end, along the grid, or from the tile itself when the zero is not carried.
            if (!selected.IsInTargetPosition()) break;
            if (TileComponent* destination =
                    movement::TeleportDestination(play(), selected, *stageController(), *followingTile)) {
                TileComponent* queued = std::exchange(selected.nextTargetTile, nullptr);
                selected.MoveTo(destination);
                for (TileComponent* end : {followingTile, destination})
                    if (end->vfxController != nullptr) end->vfxController->Flash();
                if (queued != nullptr)
                    movement::Move(ToDirection(queued->Position() - followingTile->Position()), play(),
                                   selected, *stageController());
            } else if (TileComponent* queued = std::exchange(selected.nextTargetTile, nullptr)) {
                selected.ToMoveState(queued);
            }
            break;
        case TileBehaviourType::Portable: {
            const platform_call::Call call =
                platform_call::CalledBy(play(), *stageController(), *followingTile);
            if (call.platform == nullptr) break;
            if (!call.awaited) {
                call.platform->Move({});
            } else {
                call.platform->Move([this] {
                    // The play may have moved on while the platform travelled.
                    Zero* current = play().CurrentZero();
                    ZeroController* controller = zeroController();
                    const StageController* stage = stageController();
                    if (current == nullptr || controller == nullptr || stage == nullptr) return;
                    if (current->followingTile != nullptr)
                        play().board.SetUsed(current->followingTile->BoardIndex(), false);
                    movement::MoveAuto(play(), *controller, *stage);
                });
            }
            break;
        }
        default:
            break;
    }
}

ZeroController* PlayState::ZeroControllerOf(const Zero& zero) const {
    return dynamic_cast<ZeroController*>(
        zerosController()->ZeroControllerAt(static_cast<std::size_t>(zero.id)));
}

void PlayState::OverheatMeltedZeros() {
    // The zero that ran out of health breaks, selected or not.
    for (Zero* zero : play().ActiveZeros()) {
        if (zero->health.value > 0.0f) continue;
        if (ZeroController* melted = ZeroControllerOf(*zero)) melted->ToOverheatState();
    }
}

void PlayState::ToGameOver() {
    isInGameOver = true;
    ClearHint();
    if (ZeroController* selected = zeroController()) selected->Stop();
    for (Zero* zero : play().ActiveZeros()) {
        if (zero->health.value > 0.0f) continue;
        if (ZeroController* broken = ZeroControllerOf(*zero)) broken->Stop();
    }
    // One game over per play: a later loss of the same play (a second hazard, the play entered again after
    // a hand-over) must not change the state once more, when the player may have left the game-over
    // screen already.
    const int lostPlay = game->session.playCount;
    if (gameOverPlayCount == lostPlay) return;
    gameOverPlayCount = lostPlay;
    WithDelay(
        [this, lostPlay] {
            if (game->session.playCount == lostPlay) gameController->To<GameOverState>();
        },
        0.6f);
}

void PlayState::OnTouchPanelSwipeEvent(const SwipeData& swipeData) {
    const Direction direction = swipeData.WorldDirection();
    if (direction == Direction::None || isInGameOver) return;
    EndStrokeGuide();
    Zero* zero = play().CurrentZero();
    ZeroController* selected = zeroController();
    StageController* stage = stageController();
    if (zero == nullptr || selected == nullptr || stage == nullptr) return;
    OnPlayerActed();

    // Every swipe counts, also one that moves nothing: it ends the zero's rest on its spawn point.
    zero->movesCount += 1;
    const TileComponent* currentTile = zero->currentTile;
    // An arrow steers the zero it pushes; one that sends it nowhere lets it go.
    if (currentTile != nullptr && currentTile->type == TileType::Auto &&
        !movement::IsFreeOnArrow(play(), *selected, *stage))
        return;
    if (currentTile != nullptr && currentTile->type == TileType::Intersection) {
        movement::MoveFromIntersection(direction, play(), *selected, *stage);
        return;
    }
    if (!selected->IsInTranslation()) movement::Move(direction, play(), *selected, *stage);
}

void PlayState::ShowStrokeGuide() {
    StrokeGuideController* guide = screens().levelScreen->strokeGuide;
    const Zero* zero = play().CurrentZero();
    const ZeroController* selected = zeroController();
    const StageController* stage = stageController();
    if (guide == nullptr || zero == nullptr || zero->currentTile == nullptr || selected == nullptr ||
        selected->body == nullptr || stage == nullptr || level().id != LevelID::Level001 ||
        game->player.data.settingsData.hasSeenStrokeGuide)
        return;
    // The way to a neighbouring tile: a stroke that moves the zero.
    for (const Direction direction : {Direction::Right, Direction::Down, Direction::Left, Direction::Up}) {
        const TileComponent* next =
            stage->GetTileByPosition(zero->currentTile->Position() + ToVector3(direction));
        if (next == nullptr || !next->IsActive()) continue;
        guide->Show(selected->body->GetTransform(), direction);
        return;
    }
}

void PlayState::EndStrokeGuide() {
    if (screens().levelScreen->strokeGuide != nullptr) screens().levelScreen->strokeGuide->Hide();
    PlayerSettingsData& settings = game->player.data.settingsData;
    if (settings.hasSeenStrokeGuide) return;
    settings.hasSeenStrokeGuide = true;
    SavePlayerData(game->player.data, PlayerDataKey::SettingsData);
}

void PlayState::OnZeroTapped(ZeroID zeroID) {
    // A lost play is over: no zero is selected or given back any more.
    if (isInGameOver || !IsZeroOfPlay(zeroID, play())) return;
    OnPlayerActed(zeroID);
    if (play().IsCurrentZero(zeroID) && play().ActiveZeros().size() > 1) {
        play().currentZeroID = ZeroID::None;
        gameController->To<ZeroSelectionState>();
        return;
    }
    play().currentZeroID = zeroID;
    cameraController()->SetTarget(zeroController());
}

void PlayState::OnHazardZeroTriggerEnterEvent(HazardType) {
    ZeroController* selected = zeroController();
    if (selected == nullptr) return;
    // Meeting a hazard loses the play as surely as a hazard tile does: the zero's health goes, so the play
    // counts as lost everywhere it is asked (the pause button, continue, the recorded result).
    if (Zero* zero = play().CurrentZero()) zero->health.SetValue(0.0f);
    selected->ToHazardState();
    ToGameOver();
}

void PlayState::OnCollectableTriggerEnterEvent(CollectableID collectableID, CollectableType collectableType) {
    if (collectableType == CollectableType::Deko) {
        play().collectedDekos += 1;
    } else if (collectableType == CollectableType::Cherry) {
        play().SetCollectableID(collectableID);
    }
}

}  // namespace GameStates
