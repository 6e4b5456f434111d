#include "play/tile_system.h"

#include <algorithm>
#include <vector>

#include "board/stage_controller.h"
#include "board/tile_component.h"
#include "rules/board_geometry.h"
#include "zeros/zero_controller.h"

void TileSystem::Apply(ZeroController* zeroController, const StageController& stageController) {
    if (zeroController == nullptr) return;
    const glm::vec3 cell = Snap(zeroController->Position(), 1.0f);
    // A tile's world position goes through every parent's transform: read each once a frame, the board's
    // matrix once for all its tiles, and find the zero's tile and the one ahead among them (the first tile
    // on a cell, as the stage finds it). TileComponent::Position is its transform's world position.
    const std::vector<TileComponent*>& tiles = stageController.tiles;
    std::vector<glm::vec3> positions;
    positions.reserve(tiles.size());
    engine::WorldReader reader;
    for (const TileComponent* tile : tiles) positions.push_back(reader.Position(tile->GetTransform()));
    const auto tileAt = [&](const glm::vec3& position) -> TileComponent* {
        const auto found = std::find(positions.begin(), positions.end(), position);
        return found == positions.end() ? nullptr
                                        : tiles[static_cast<std::size_t>(found - positions.begin())];
    };

    TileComponent* current = tileAt(cell);
    if (current == nullptr) return;
    zeroController->zero.currentTile = current;
    std::vector<glm::vec3> zeroCells;
    if (zeroController->play != nullptr) {
        zeroCells.reserve(zeroController->play->zeros.size());
        for (const Zero* zero : zeroController->play->zeros)
            if (!zero->isInEndPoint) zeroCells.push_back(Snap(zero->position, 1.0f));
    }
    // The zero's tile stands exactly on `cell`: that is how it was found.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        tiles[i]->isZeroTile = positions[i] == cell;
        tiles[i]->isUnderZero =
            std::find(zeroCells.begin(), zeroCells.end(), positions[i]) != zeroCells.end();
    }
    TileComponent* following = tileAt(cell + ToVector3(zeroController->CurrentDirection()));
    if (following != nullptr) zeroController->zero.followingTile = following;
}
