#include "board/level_controller.h"

#include <vector>

#include "board/camera_controller_interface.h"
#include "board/stage_controller.h"
#include "board/stages_controller.h"
#include "board/vfx_system.h"
#include "board/zero_controller_interface.h"
#include "play/level.h"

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
    cameraController->Show(zerosController->ZeroControllerAt(0), levelData);
    vfxSystem->Show(*stagesController, *zerosController, level);
}

void LevelController::Hide() {
    stagesController->Hide();
    zerosController->Hide();
}
