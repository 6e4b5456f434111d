/*
 * Copies the live scene into a plain position the solver can search from. The zeros are read
 * first, then the selection and cherries, then the tiles in stage order, and the first piece found
 * between cells abandons the whole reading. Zeros and cherries become bits, while tiles keep their
 * stage index.
 */
#include "play/play_position.h"

#include "board/delayed_hazard_controller.h"
#include "board/portable_tile_component.h"
#include "board/stage_controller.h"
#include "board/tile_component.h"
#include "board/translating_tile_component.h"
#include "play/play.h"

namespace {

// Whether the tile stands away from where it was laid out: a shuttle at its other end, a platform in its
// place. None while it moves.
std::optional<bool> Moved(const TileComponent& tile) {
    // Stays empty for a moving platform, which could otherwise pass for settled while crossing a
    // cell. A moving shuttle is told only by a position that gives no cell.
    std::optional<Cell> laidOut;
    if (const auto* shuttle = dynamic_cast<const TranslatingTileComponent*>(&tile);
        shuttle != nullptr && shuttle->mode == TranslationMode::Transport)
        laidOut = CellAt(shuttle->initialPosition);
    else if (const auto* platform = dynamic_cast<const PortableTileComponent*>(&tile))
        laidOut = platform->isMoving ? std::nullopt : CellAt(platform->initialPosition);
    else
        return false;
    const std::optional<Cell> now = CellAt(tile.Position());
    if (!now || !laidOut) return std::nullopt;
    return *now != *laidOut;
}

}  // namespace

std::optional<PlayPosition> ReadPlayPosition(const StageController& stage, const Play& play,
                                             double stageSeconds) {
    PlayPosition position;
    position.clockSeconds = stageSeconds;
    for (std::size_t index = 0; index < play.zeros.size(); ++index) {
        const Zero& zero = *play.zeros[index];
        const std::optional<Cell> cell = CellAt(zero.position);
        // The bits below use the list index and the selection uses the ID, so the two must agree.
        if (!cell || static_cast<std::size_t>(zero.id) != index) return std::nullopt;
        position.board.zeroCells.push_back(*cell);
        position.health.push_back(zero.health.value);
        // One bit per zero: with zeros 0 and 2 home, arrived is 1 + 4 = 5.
        const auto bit = static_cast<std::uint16_t>(1u << index);
        if (zero.isInEndPoint) position.arrived |= bit;
        if (zero.movesCount > 0) position.swiped |= bit;
    }
    // A chosen zero that is already home can't be swiped, so it is left out as if none were
    // chosen.
    if (const Zero* chosen = play.CurrentZero(); chosen != nullptr && !chosen->isInEndPoint)
        position.selected = static_cast<int>(chosen->id);
    for (const CollectableID cherry : play.collectablesIDs)
        position.cherries |= 1u << static_cast<int>(cherry);

    for (TileIndex index = 0; index < stage.tiles.size(); ++index) {
        const TileComponent& tile = *stage.tiles[index];
        const std::optional<bool> moved = Moved(tile);
        if (!moved) return std::nullopt;
        if (*moved) position.board.SetMoved(index);
        // Only one-shot tiles stay used; the others forget a zero once it is off them.
        if (tile.usesType == TileUsesType::One && play.board.IsUsed(index)) position.board.SetUsed(index);
        if (play.board.IsHidden(index)) position.board.SetHidden(index);
        if (const auto* delayed = dynamic_cast<const DelayedHazardController*>(tile.hazardController))
            if (const auto lit = delayed->Running())
                position.litHazards.push_back({index, stageSeconds + lit->onIn, stageSeconds + lit->offIn});
    }
    return position;
}
