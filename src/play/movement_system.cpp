/*
 * Turns swipes, arrow tiles and teleports into the tiles a zero heads for. Positions and tiles
 * become cells and indices through a SceneBoard, the slide, push and teleport rules answer in
 * those terms, and TileOf turns the answer back into a tile. Nothing here changes a zero's
 * position: ToMoveState gives it a tile to slide to and SetNextTargetTile one to follow. A board
 * read covers the whole stage, so the checks that need none come first.
 */
#include "play/movement_system.h"

#include "board/portable_tile_component.h"
#include "board/scene_board.h"
#include "board/stage_controller.h"
#include "board/tile_component.h"
#include "data/config.h"
#include "rules/board_geometry.h"
#include "rules/slide_rules.h"
#include "zeros/zero_controller.h"

TileComponent* MovementSystem::GetTargetTile(Direction direction, const Play& play,
                                             const glm::vec3& initialPosition,
                                             const StageController& stageController) {
    const std::optional<Cell> from = CellAt(initialPosition);
    if (!from) return nullptr;
    const SceneBoard scene = ReadSceneBoard(stageController, play);
    return scene.TileOf(ResolveSlide(scene.board, scene.state, *from, direction, Config::levelMaxSize).end);
}

// Compares positions, so a slide that ends where the zero already rests or is heading counts as no
// move. With a target set, a slide that found no tile is refused too.
bool MovementSystem::IsDifferentValidTargetTile(const TileComponent* targetTile,
                                                const ZeroController& zeroController) {
    if (zeroController.TargetTile() == nullptr) return true;
    if (targetTile == nullptr) return false;
    return targetTile->Position() != zeroController.TargetTile()->Position();
}

void MovementSystem::Move(Direction direction, const Play& play, ZeroController& zeroController,
                          const StageController& stageController) {
    // The slide is worked out from the target, not from where the zero is now, so a swipe made in
    // mid-slide starts at the tile the zero will stop on.
    TileComponent* current = zeroController.TargetTile();
    if (current == nullptr) return;
    TileComponent* tile = GetTargetTile(direction, play, current->Position(), stageController);
    if (!IsDifferentValidTargetTile(tile, zeroController)) return;
    // At rest the slide starts; sliding into an arrow that points the way the zero goes, the new slide
    // starts at once, in a straight line from where the zero is.
    const bool intoSameWayArrow =
        current->type == TileType::Auto && current->Direction() == zeroController.CurrentDirection();
    if (zeroController.IsInTargetPosition() || intoSameWayArrow) {
        zeroController.ToMoveState(tile);
    } else if (zeroController.IsNextToTargetPosition()) {
        // Queued, because the zero must first finish the slide it is on; a zero further from its
        // target falls through both branches and the swipe is dropped.
        zeroController.SetNextTargetTile(tile);
    }
}

TileComponent* MovementSystem::GetCurrentIntersection(const ZeroController& zeroController,
                                                      const StageController& stageController) {
    const glm::vec3 cell = Snap(zeroController.Position(), 1.0f);
    const glm::vec3 ahead = ToVector3(zeroController.CurrentDirection());
    // The nearest cell is tried first, so the intersection under the zero wins over one ahead. A
    // zero at z 2.3 sliding Right, towards +Z, snaps to 2 and looks at z 2, 3 and 4.
    for (float cells : {0.0f, 1.0f, 2.0f}) {
        TileComponent* tile = stageController.GetTileByPosition(cell + ahead * cells);
        if (tile != nullptr && tile->type == TileType::Intersection) return tile;
    }
    // With no intersection in reach, the tile on the zero's own cell stands in for it, whatever
    // its type; over a gap there is none and the swipe is ignored.
    return stageController.GetTileByPosition(cell);
}

void MovementSystem::MoveFromIntersection(Direction direction, const Play& play,
                                          ZeroController& zeroController,
                                          const StageController& stageController) {
    TileComponent* intersection = GetCurrentIntersection(zeroController, stageController);
    if (intersection == nullptr) return;
    TileComponent* tile = GetTargetTile(direction, play, intersection->Position(), stageController);
    if (!IsDifferentValidTargetTile(tile, zeroController)) return;
    // Two legs: the intersection becomes the target and the swiped slide waits behind it. Going
    // straight to the slide's end would cut the corner, as that slide was resolved from the
    // intersection's cell and not from the zero's position.
    zeroController.ToMoveState(intersection);
    zeroController.SetNextTargetTile(tile);
}

TileComponent* MovementSystem::TeleportDestination(const Play& play, const ZeroController& zeroController,
                                                   const StageController& stageController,
                                                   const TileComponent& tile) {
    // Only a Static child can be a destination, which spares most tiles a board read.
    if (tile.child == nullptr || tile.child->behaviourType != TileBehaviourType::Static) return nullptr;
    const SceneBoard scene = ReadSceneBoard(stageController, play);
    const std::optional<TileIndex> index = scene.IndexOf(&tile);
    if (!index) return nullptr;
    // The tile the zero came from goes into the rule so that an arrival is not sent straight back.
    return scene.TileOf(
        TeleportTarget(scene.board, scene.state, *index, scene.IndexOf(zeroController.previousTargetTile)));
}

bool MovementSystem::IsFreeOnArrow(const Play& play, const ZeroController& zeroController,
                                   const StageController& stageController) {
    const TileComponent* arrow = zeroController.zero.currentTile;
    if (arrow == nullptr || arrow->type != TileType::Auto) return false;
    // The zero must be at rest on this very arrow with nothing queued; otherwise a move is already
    // under way and the arrow is not yet done with it.
    if (!zeroController.IsInTargetPosition() || zeroController.nextTargetTile != nullptr ||
        zeroController.TargetTile()->Position() != arrow->Position())
        return false;
    if (const auto* platform = dynamic_cast<const PortableTileComponent*>(arrow->child);
        platform != nullptr && !platform->hasMoved)
        return false;
    const SceneBoard scene = ReadSceneBoard(stageController, play);
    const std::optional<TileIndex> arrowIndex = scene.IndexOf(arrow);
    // An arrow the board does not hold is not free: only a known arrow with no push to give lets
    // the player swipe away.
    return arrowIndex && !ArrowPush(scene.board, scene.state, *arrowIndex, Config::levelMaxSize);
}

void MovementSystem::MoveAuto(const Play& play, ZeroController& zeroController,
                              const StageController& stageController) {
    TileComponent* arrow = zeroController.zero.currentTile;
    // Most frames on an arrow come after its push: no need to read the board for those.
    if (arrow == nullptr || arrow->type != TileType::Auto || arrow->hasBeenUsed) return;
    const SceneBoard scene = ReadSceneBoard(stageController, play);
    const std::optional<TileIndex> arrowIndex = scene.IndexOf(arrow);
    if (!arrowIndex) return;
    const std::optional<Slide> push = ArrowPush(scene.board, scene.state, *arrowIndex, Config::levelMaxSize);
    if (!push) return;
    TileComponent* tile = scene.TileOf(push->end);
    // This runs every frame, so a push to the tile the zero already heads for must not start the
    // move again.
    if (zeroController.TargetTile() != nullptr && zeroController.TargetTile()->Position() == tile->Position())
        return;
    zeroController.ToMoveState(arrow);
    zeroController.SetNextTargetTile(tile);
}
