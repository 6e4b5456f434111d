#include "play/movement.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/portable_tile_component.h"
#include "board/scene_board.h"
#include "board/stage_controller.h"
#include "board/tile_component.h"
#include "data/config.h"
#include "rules/board_geometry.h"
#include "rules/slide_rules.h"
#include "zeros/zero_controller.h"

namespace {

// Where a stroke sends the zero from `initialPosition`, the cell its slide leaves from: the tile its swipe
// ends on (none when the very first cell stops it) and the legs the rules core has it make after that.
struct Stroke {
    TileComponent* tile = nullptr;
    MovePlan plan;
};

Stroke ResolveStroke(Direction direction, const Play& play, const ZeroController& zeroController,
                     const glm::vec3& initialPosition, const StageController& stageController) {
    const std::optional<Cell> from = CellAt(initialPosition);
    if (!from) return {};
    SceneBoard scene = ReadSceneBoard(stageController, play);
    // The rules see the zero on the cell its slide leaves from. A zero still sliding stands on no cell, or
    // on one it is leaving, which blocks the slide as any zero's cell does. Its swipe then is all the
    // stroke settles: the slide under way may yet cross a trapdoor or leave a tile to vanish that the
    // board read cannot know of, so every leg after it is worked out as the zero arrives.
    std::vector<Cell>& zeroCells = scene.state.zeroCells;
    const auto standing = std::find(zeroCells.begin(), zeroCells.end(), *from);
    const bool standsThere = standing != zeroCells.end() && CellAt(zeroController.Position()) == from;
    if (!standsThere) zeroCells.push_back(*from);
    const std::size_t zeroIndex =
        standsThere ? static_cast<std::size_t>(standing - zeroCells.begin()) : zeroCells.size() - 1;
    const MoveResult move = ResolveMove(scene.board, scene.state, zeroIndex, direction, Config::levelMaxSize);
    if (!move.moved) return {};
    TileComponent* tile = scene.TileOf(move.legs.front().to);
    if (!standsThere) return {tile, {}};
    return {tile, MovePlan(stageController, scene, move, play.StrokeCount())};
}

bool IsDifferentValidTargetTile(const TileComponent* targetTile, const ZeroController& zeroController) {
    if (zeroController.TargetTile() == nullptr) return true;
    if (targetTile == nullptr) return false;
    return targetTile->Position() != zeroController.TargetTile()->Position();
}

// The intersection under the zero or up to two cells ahead of it; none once the zero has left it.
TileComponent* GetCurrentIntersection(const ZeroController& zeroController,
                                      const StageController& stageController) {
    const glm::vec3 cell = Snap(zeroController.Position(), 1.0f);
    const glm::vec3 ahead = ToVector3(zeroController.CurrentDirection());
    for (float cells : {0.0f, 1.0f, 2.0f}) {
        TileComponent* tile = stageController.GetTileByPosition(cell + ahead * cells);
        if (tile != nullptr && tile->type == TileType::Intersection) return tile;
    }
    return nullptr;
}

}  // namespace

namespace movement {

void Move(Direction direction, const Play& play, ZeroController& zeroController,
          const StageController& stageController) {
    TileComponent* current = zeroController.TargetTile();
    if (current == nullptr) return;
    Stroke stroke = ResolveStroke(direction, play, zeroController, current->Position(), stageController);
    TileComponent* tile = stroke.tile;
    if (!IsDifferentValidTargetTile(tile, zeroController)) return;
    // At rest the slide starts. Sliding into an arrow that points the way the zero goes, the swipe takes
    // the arrow's place: the slide it asks for starts on the arrow, so a swipe the arrow's way goes on at
    // once along the same row, and any other leaves the arrow once the zero is on it. Zeros keep to rows
    // and columns: a slide never starts from between two cells.
    const Direction going = zeroController.CurrentDirection();
    const bool intoSameWayArrow = current->type == TileType::Auto && current->Direction() == going;
    if (zeroController.IsInTargetPosition() || (intoSameWayArrow && direction == going)) {
        zeroController.ToMoveState(tile);
        zeroController.plan = std::move(stroke.plan);
    } else if (current->behaviourType == TileBehaviourType::Translation) {
        // A shuttle carries the zero that comes to rest on it before anything else, as the rules core
        // has it: a swipe queued for its near end would skip the ride, so it is dropped.
        return;
    } else if (intoSameWayArrow || zeroController.IsNextToTargetPosition()) {
        zeroController.SetNextTargetTile(tile);
        zeroController.plan = std::move(stroke.plan);
    }
}

void MoveFromIntersection(Direction direction, const Play& play, ZeroController& zeroController,
                          const StageController& stageController) {
    TileComponent* intersection = GetCurrentIntersection(zeroController, stageController);
    // The zero has just left the intersection's cell (the tile under it is a frame old): the swipe is one
    // made while sliding, not one that would stop it on the floor it has entered.
    if (intersection == nullptr) {
        Move(direction, play, zeroController, stageController);
        return;
    }
    Stroke stroke = ResolveStroke(direction, play, zeroController, intersection->Position(), stageController);
    TileComponent* tile = stroke.tile;
    if (!IsDifferentValidTargetTile(tile, zeroController)) return;
    zeroController.ToMoveState(intersection);
    zeroController.SetNextTargetTile(tile);
    zeroController.plan = std::move(stroke.plan);
}

TileComponent* TeleportDestination(const Play& play, ZeroController& zeroController,
                                   const StageController& stageController, const TileComponent& tile) {
    if (tile.child == nullptr || tile.child->behaviourType != TileBehaviourType::Static) return nullptr;
    const int stroke = play.StrokeCount();
    if (TileComponent* planned = zeroController.plan.Take(MoveLeg::Kind::Teleport, tile, stroke))
        return planned;
    // The zero rests here for the rest of its move: asked every frame, the board need not be read.
    if (zeroController.plan.RestsOn(tile, stroke)) return nullptr;
    const SceneBoard scene = ReadSceneBoard(stageController, play);
    const std::optional<TileIndex> index = scene.IndexOf(&tile);
    if (!index) return nullptr;
    // The rules core's choice of the leg after an arrival: an arrow or a shuttle with a linked tile pushes or
    // carries the zero, it does not teleport it.
    const std::optional<Onward> onward =
        OnwardLeg(scene.board, scene.state,
                  {*index, scene.IndexOf(zeroController.previousTargetTile), !scene.state.IsUsed(*index)},
                  Config::levelMaxSize);
    if (!onward || onward->leg.kind != MoveLeg::Kind::Teleport) return nullptr;
    return scene.TileOf(onward->leg.to);
}

bool IsFreeOnArrow(const Play& play, const ZeroController& zeroController,
                   const StageController& stageController) {
    const TileComponent* arrow = zeroController.zero.currentTile;
    if (arrow == nullptr || arrow->type != TileType::Auto) return false;
    if (!zeroController.IsInTargetPosition() || zeroController.nextTargetTile != nullptr ||
        zeroController.TargetTile()->Position() != arrow->Position())
        return false;
    if (const auto* platform = dynamic_cast<const PortableTileComponent*>(arrow->child);
        platform != nullptr && !platform->hasMoved)
        return false;
    const SceneBoard scene = ReadSceneBoard(stageController, play);
    const std::optional<TileIndex> arrowIndex = scene.IndexOf(arrow);
    return arrowIndex && !ArrowPush(scene.board, scene.state, *arrowIndex, Config::levelMaxSize);
}

void MoveAuto(const Play& play, ZeroController& zeroController, const StageController& stageController) {
    TileComponent* arrow = zeroController.zero.currentTile;
    // Most frames on an arrow come after its push: no need to read the board for those.
    if (arrow == nullptr || arrow->type != TileType::Auto || arrow->IsUsed()) return;
    // A swipe made on the way in has already said where the zero goes from the arrow, and a zero already
    // leaving for it is not called back.
    const TileComponent* target = zeroController.TargetTile();
    if (target == nullptr || target->Position() != arrow->Position() ||
        zeroController.nextTargetTile != nullptr)
        return;
    const int stroke = play.StrokeCount();
    TileComponent* tile = zeroController.plan.Take(MoveLeg::Kind::ArrowPush, *arrow, stroke);
    if (tile == nullptr && zeroController.plan.RestsOn(*arrow, stroke)) return;
    if (tile == nullptr) {
        const SceneBoard scene = ReadSceneBoard(stageController, play);
        const std::optional<TileIndex> arrowIndex = scene.IndexOf(arrow);
        if (!arrowIndex) return;
        const std::optional<Slide> push =
            ArrowPush(scene.board, scene.state, *arrowIndex, Config::levelMaxSize);
        if (!push) return;
        tile = scene.TileOf(push->end);
    }
    if (zeroController.TargetTile() != nullptr && zeroController.TargetTile()->Position() == tile->Position())
        return;
    zeroController.ToMoveState(arrow);
    zeroController.SetNextTargetTile(tile);
}

}  // namespace movement
