#include "board/level_controller.h"

#include <vector>

#include "board/camera_controller_interface.h"
#include "board/hint_controller.h"
#include "board/portable_tile_component.h"
#include "board/stage_controller.h"
#include "board/stages_controller.h"
#include "board/tile_component.h"
#include "board/translating_tile_component.h"
#include "board/vfx_system.h"
#include "board/zero_controller_interface.h"
#include "play/level.h"

namespace {

// Where the board's tiles stand and where the moving ones go, so the camera frames all of it.
std::vector<glm::vec3> BoardCells(const StageController* stage) {
    std::vector<glm::vec3> cells;
    if (stage == nullptr) return cells;
    cells.reserve(stage->tiles.size());
    for (const TileComponent* tile : stage->tiles) {
        if (const auto* shuttle = dynamic_cast<const TranslatingTileComponent*>(tile)) {
            cells.push_back(shuttle->initialPosition);
            cells.push_back(shuttle->initialPosition + shuttle->move);
        } else if (const auto* platform = dynamic_cast<const PortableTileComponent*>(tile)) {
            cells.push_back(platform->initialPosition);
            cells.push_back(platform->TargetPosition());
        } else {
            cells.push_back(tile->Position());
        }
    }
    return cells;
}

}  // namespace

void LevelController::Init() {
    stagesController->Init();
    zerosController->Init();
    cameraController->Init();
}

void LevelController::Init(Level& level) {
    zerosController->Init(level);
    stagesController->Init(level);
}

void LevelController::Show(Level& level, const LevelData& levelData, const PlayerLevelData& playerLevelData) {
    stagesController->Show(level, playerLevelData);
    const StageController* stage = stagesController->CurrentStageController();
    zerosController->Show(level.play, stage ? stage->spawnPoints : std::vector<TileComponent*>{});
    cameraController->Show(zerosController->ZeroControllerAt(0), levelData, BoardCells(stage));
    vfxSystem->Show(*stagesController, *zerosController, level);
    if (hintController != nullptr) hintController->StageShown();
}

void LevelController::Hide() {
    stagesController->Hide();
    zerosController->Hide();
    if (hintController != nullptr) hintController->Clear();
}
