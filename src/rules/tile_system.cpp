#include "rules/tile_system.h"

#include <algorithm>
#include <vector>

#include "board/stage_controller.h"
#include "board/tile_component.h"
#include "rules/board_geometry.h"
#include "zeros/zero_controller.h"

void TileSystem::Apply(ZeroController* zeroController, const StageController& stageController) {
    if (zeroController == nullptr) return;
    const glm::vec3 cell = Snap(zeroController->Position(), 1.0f);
    TileComponent* current = stageController.GetTileByPosition(cell);
    if (current == nullptr) return;
    zeroController->zero.currentTile = current;
    std::vector<glm::vec3> zeroCells;
    if (zeroController->play != nullptr)
        for (const Zero* zero : zeroController->play->ActiveZeros())
            zeroCells.push_back(Snap(zero->position, 1.0f));
    // A tile's world position goes through every parent's transform: read each once a frame.
    const glm::vec3 currentPosition = current->Position();
    for (TileComponent* tile : stageController.tiles) {
        const glm::vec3 position = tile->Position();
        tile->isZeroTile = position == currentPosition;
        tile->isUnderZero = std::find(zeroCells.begin(), zeroCells.end(), position) != zeroCells.end();
    }
    TileComponent* following =
        stageController.GetTileByPosition(cell + ToVector3(zeroController->CurrentDirection()));
    if (following != nullptr) zeroController->zero.followingTile = following;
}
