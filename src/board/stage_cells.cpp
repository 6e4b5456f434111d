/*
 * Goes through the tiles in order and lists each one's cell, then cell + move for a shuttle or
 * platform; a cell reached by two tiles is listed twice.
 */
#include "board/stage_cells.h"

#include <variant>

std::vector<glm::vec3> StageCells(const StageDefinition& stage) {
    std::vector<glm::vec3> cells;
    cells.reserve(stage.tiles.size());
    for (const TileDefinition& tile : stage.tiles) {
        cells.push_back(tile.position);
        if (const auto* shuttle = std::get_if<TranslatingTileDefinition>(&tile.behaviour))
            cells.push_back(tile.position + shuttle->move);
        else if (const auto* platform = std::get_if<PortableTileDefinition>(&tile.behaviour))
            cells.push_back(tile.position + platform->move);
    }
    return cells;
}
