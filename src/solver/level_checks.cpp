#include "solver/level_checks.h"

#include <string>
#include <utility>
#include <variant>

#include "board/stage_cells.h"
#include "data/config.h"
#include "play/board_framing.h"
#include "play/camera_bounds.h"
#include "play/resting_view.h"
#include "rules/board_geometry.h"

namespace {

std::string CellText(int row, int column) { return std::to_string(row) + "," + std::to_string(column); }

bool OnBoard(const StageDefinition& stage, int row, int column) {
    return row >= 0 && column >= 0 && row < stage.rows && column < stage.columns;
}

int CherryCount(const StageDefinition& stage) {
    int count = 0;
    for (const CollectableDefinition& collectable : stage.collectables)
        if (collectable.type == CollectableType::Cherry) ++count;
    return count;
}

// The far end of a translating or portable tile, when it has one.
std::optional<glm::vec3> FarEnd(const TileDefinition& tile) {
    if (const auto* translating = std::get_if<TranslatingTileDefinition>(&tile.behaviour))
        return tile.position + translating->move;
    if (const auto* portable = std::get_if<PortableTileDefinition>(&tile.behaviour))
        return tile.position + portable->move;
    return std::nullopt;
}

// A cell a zero may stand on or slide onto at some moment of a play: a laid-out tile's, or the far end of
// a translating or portable tile. `except` is left out.
bool ZeroMayReach(const StageDefinition& stage, int row, int column, const TileDefinition* except) {
    for (const TileDefinition& tile : stage.tiles) {
        if (&tile == except) continue;
        if (tile.row == row && tile.column == column) return true;
        if (const auto end = FarEnd(tile);
            end && static_cast<int>(end->x) == row && static_cast<int>(end->z) == column)
            return true;
    }
    return false;
}

// A platform takes its place in one move and leaves its laid-out cell for good, so both ends must be
// free of zeros: its place an empty cell no other tile comes to, and its laid-out cell out of every
// zero's way (no tile, and no place a tile comes to, beside it but its own place), or the platform would
// move out from under a zero or be slid onto before it moves.
void CheckPlatform(const StageDefinition& stage, const TileDefinition& tile, std::vector<LoadError>& errors) {
    const auto* portable = std::get_if<PortableTileDefinition>(&tile.behaviour);
    if (portable == nullptr) return;
    const std::string at = "the platform at " + CellText(tile.row, tile.column);
    const glm::vec3 place = tile.position + portable->move;
    const int row = static_cast<int>(place.x);
    const int column = static_cast<int>(place.z);
    if (OnBoard(stage, row, column) && ZeroMayReach(stage, row, column, &tile))
        errors.push_back({stage.file, tile.line,
                          at + " moves to " + CellText(row, column) + ", where another tile stands"});
    bool linked = false;
    for (const TileDefinition& parent : stage.tiles)
        if (parent.child && &stage.tiles[*parent.child] == &tile) linked = true;
    if (!linked)
        errors.push_back({stage.file, tile.line, at + " is no tile's child, so nothing ever moves it"});
    if (tile.type == TileType::SpawnPoint)
        errors.push_back(
            {stage.file, tile.line, at + " is a spawn point: it would move out from under its zero"});
    const Direction sides[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
    for (const Direction side : sides) {
        const glm::vec3 next = tile.position + ToVector3(side);
        const int nextRow = static_cast<int>(next.x);
        const int nextColumn = static_cast<int>(next.z);
        if (nextRow == row && nextColumn == column) continue;
        if (ZeroMayReach(stage, nextRow, nextColumn, &tile)) {
            errors.push_back({stage.file, tile.line,
                              at + " is laid out where a zero can reach it, from " +
                                  CellText(nextRow, nextColumn) + ": lay it out with no tile beside it"});
            break;
        }
    }
}

}  // namespace

bool BoardShowsWhole(const StageDefinition& stage, float aspect) {
    return FrameBoard(RestingView{}, aspect, StageCells(stage), {kBarShare}).fits;
}

std::vector<LoadError> CheckLevel(const StageDefinition& stage, const LevelData& levelData,
                                  const std::string& levelDataFile) {
    std::vector<LoadError> errors;
    const int cherries = CherryCount(stage);
    if (cherries != Config::cherriesPerStage)
        errors.push_back({stage.file, 0,
                          std::to_string(cherries) + " cherries: a level holds " +
                              std::to_string(Config::cherriesPerStage)});
    for (const TileDefinition& tile : stage.tiles) {
        if (const auto end = FarEnd(tile)) {
            const int row = static_cast<int>(end->x);
            const int column = static_cast<int>(end->z);
            if (!OnBoard(stage, row, column))
                errors.push_back({stage.file, tile.line,
                                  "the moving tile at " + CellText(tile.row, tile.column) + " ends at " +
                                      CellText(row, column) + ", off the board"});
        }
        CheckPlatform(stage, tile, errors);
        // A Constant shuttle is found by the rules only at the moment it stands at an end: a tile laid out
        // on either end, or another moving tile coming there, would be found in its place.
        if (const auto* translating = std::get_if<TranslatingTileDefinition>(&tile.behaviour);
            translating != nullptr && translating->mode == TranslationMode::Constant)
            for (const glm::vec3& end : {tile.position, tile.position + translating->move}) {
                const int row = static_cast<int>(end.x);
                const int column = static_cast<int>(end.z);
                if (ZeroMayReach(stage, row, column, &tile)) {
                    errors.push_back({stage.file, tile.line,
                                      "the shuttle at " + CellText(tile.row, tile.column) +
                                          " moves on its own (mode=Constant) and stops at " +
                                          CellText(row, column) +
                                          " only for a moment, where another tile stands: its ends must be "
                                          "cells of their own"});
                    break;
                }
            }
    }
    for (const auto& [aspect, screen] : {std::pair{kNarrowestScreenAspect, "the narrowest phone"},
                                         std::pair{kWidestScreenAspect, "the widest tablet"}})
        if (!levelData.HasCameraMovement() && !BoardShowsWhole(stage, aspect))
            errors.push_back({levelDataFile, 0,
                              "the board of " + stage.file + " does not show whole on " + screen +
                                  " at a size its tiles read at: make it smaller, or give it "
                                  "\"cameraBounds\" for a camera that follows the zero"});
    // The game refuses to start with camera corners that cannot show the board: so does the tool.
    if (const auto fault =
            CameraBoundsFault(levelData, stage.rows, stage.columns, RestingCameraPosition(RestingView{})))
        errors.push_back({levelDataFile, 0, *fault});
    return errors;
}
