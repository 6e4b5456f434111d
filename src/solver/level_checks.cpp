#include "solver/level_checks.h"

#include <string>

#include "rules/config.h"
#include "rules/resting_view.h"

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

}  // namespace

bool BoardFitsRestingView(const StageDefinition& stage) {
    const RestingView view;
    for (const TileDefinition& tile : stage.tiles) {
        for (const float dx : {-0.5f, 0.5f}) {
            for (const float dz : {-0.5f, 0.5f}) {
                const glm::vec2 viewport =
                    RestingViewportPoint(view, kNarrowestScreenAspect, tile.position + glm::vec3(dx, 0, dz));
                if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
                    return false;
            }
        }
    }
    return true;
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
    }
    if (!levelData.HasCameraMovement() && !BoardFitsRestingView(stage))
        errors.push_back({levelDataFile, 0,
                          "the board of " + stage.file +
                              " is larger than the resting camera shows: give it \"cameraBounds\""});
    return errors;
}
