#include "board/scene_board.h"

#include <algorithm>

#include "board/portable_tile_component.h"
#include "board/stage_controller.h"
#include "board/tile_component.h"
#include "board/translating_tile_component.h"
#include "play/play.h"
#include "rules/slide_rules.h"

std::optional<TileIndex> SceneBoard::IndexOf(const TileComponent* tile) const {
    const auto found = std::find(tiles.begin(), tiles.end(), tile);
    if (tile == nullptr || found == tiles.end()) return std::nullopt;
    return static_cast<TileIndex>(found - tiles.begin());
}

TileComponent* SceneBoard::TileOf(std::optional<TileIndex> index) const {
    return index && *index < tiles.size() ? tiles[*index] : nullptr;
}

SceneBoard ReadSceneBoard(const StageController& stage, const Play& play) {
    SceneBoard scene;
    std::vector<BoardTile> boardTiles;
    // The stage index of each board tile: the play's board keeps its uses by it.
    std::vector<TileIndex> stageIndices;
    for (TileIndex stageIndex = 0; stageIndex < stage.tiles.size(); ++stageIndex) {
        TileComponent* tile = stage.tiles[stageIndex];
        const std::optional<Cell> cell = CellAt(tile->Position());
        if (!cell) continue;
        BoardTile boardTile;
        boardTile.cell = *cell;
        // A platform is told by where it was laid out and its place; one standing at its place has moved.
        bool placed = false;
        if (const auto* platform = dynamic_cast<const PortableTileComponent*>(tile)) {
            boardTile.platformTo = CellAt(platform->TargetPosition());
            const std::optional<Cell> laidOut = CellAt(platform->initialPosition);
            placed = boardTile.platformTo == cell && laidOut && laidOut != cell;
            if (placed) boardTile.cell = *laidOut;
        }
        if (placed) scene.state.SetMoved(boardTiles.size());
        // A shuttle is read where it stands, so its other end is the one it goes to next.
        if (const auto* shuttle = dynamic_cast<const TranslatingTileComponent*>(tile);
            shuttle != nullptr && shuttle->mode == TranslationMode::Transport)
            boardTile.rideTo = CellAt(shuttle->TargetPosition());
        boardTile.type = tile->type;
        boardTile.direction = tile->Direction();
        boardTile.usesType = tile->usesType;
        boardTile.vanishes = tile->doesHide && tile->vfxController != nullptr;
        boardTile.behaviourType = tile->behaviourType;
        boardTiles.push_back(boardTile);
        scene.tiles.push_back(tile);
        stageIndices.push_back(stageIndex);
    }
    for (TileIndex index = 0; index < scene.tiles.size(); ++index) {
        const TileComponent* tile = scene.tiles[index];
        boardTiles[index].child = scene.IndexOf(tile->child);
        if (play.board.IsUsed(stageIndices[index])) scene.state.SetUsed(index);
        if (play.board.IsHidden(stageIndices[index])) scene.state.SetHidden(index);
    }
    scene.board = Board(std::move(boardTiles));
    for (const glm::vec3& position : play.ZeroPositions())
        if (const std::optional<Cell> cell = CellAt(position)) scene.state.zeroCells.push_back(*cell);
    return scene;
}

std::optional<glm::vec3> RideDestination(const TranslatingTileComponent& shuttle, const Play& play) {
    const std::optional<Cell> cell = CellAt(shuttle.Position());
    const std::optional<Cell> otherEnd = CellAt(shuttle.TargetPosition());
    if (!cell || !otherEnd) return std::nullopt;
    BoardTile tile;
    tile.cell = *cell;
    tile.type = shuttle.type;
    tile.rideTo = otherEnd;
    const Board board({tile});
    BoardState state;
    for (const glm::vec3& position : play.ZeroPositions())
        if (const std::optional<Cell> zeroCell = CellAt(position)) state.zeroCells.push_back(*zeroCell);
    const std::optional<Cell> end = RideEnd(board, state, 0);
    if (!end) return std::nullopt;
    return PositionOf(*end);
}
