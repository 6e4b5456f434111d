#include "board/vfx_system.h"

#include <cstddef>

#include "board/stage_controller.h"
#include "board/stages_controller.h"
#include "board/tile_component.h"
#include "board/tile_vfx_controller.h"
#include "board/zero_controller_interface.h"
#include "data/config.h"
#include "play/level.h"
#include "rules/board_geometry.h"

ZeroControllerInterface* VFXSystem::ZeroController() const {
    if (!zerosController || !level || level->play.currentZeroID == ZeroID::None) return nullptr;
    return zerosController->ZeroControllerAt(static_cast<std::size_t>(level->play.currentZeroID));
}

void VFXSystem::Show(StagesController& stages, ZerosControllerInterface& zeros, Level& shownLevel) {
    stagesController = &stages;
    zerosController = &zeros;
    level = &shownLevel;
    HideValidTiles();
}

void VFXSystem::ShowValidTiles() {
    const ZeroControllerInterface* zeroController = ZeroController();
    if (!zeroController) return;
    const bool isAtRest = zeroController->IsInTargetPosition();
    if (isAtRest && !inValidTilesRoutine) {
        inValidTilesRoutine = true;
        for (Direction direction : {Direction::Up, Direction::Down, Direction::Right, Direction::Left})
            MarkLine(direction, zeroController->Position());
    }
    if (!isAtRest && inValidTilesRoutine) HideValidTiles();
}

void VFXSystem::HideValidTiles() {
    inValidTilesRoutine = false;
    const StageController* stage = stagesController ? stagesController->CurrentStageController() : nullptr;
    if (!stage) return;
    for (TileComponent* tile : stage->tiles)
        if (tile->vfxController) tile->vfxController->SetIsValidIconActive(false);
}

void VFXSystem::MarkLine(Direction direction, const glm::vec3& from) {
    const StageController* stage = stagesController ? stagesController->CurrentStageController() : nullptr;
    if (!stage) return;
    for (int i = 1; i < Config::levelMaxSize; ++i) {
        TileComponent* tile = stage->GetTileByPosition(from + ToVector3(direction) * static_cast<float>(i));
        if (!tile || !tile->IsActive()) return;
        if (tile->vfxController) tile->vfxController->SetIsValidIconActive(true);
        if (tile->type == TileType::Trapdoor && tile->IsUsed()) {
            if (tile->vfxController) tile->vfxController->SetIsValidIconActive(false);
            return;
        }
        if (tile->type == TileType::EndPoint || tile->type == TileType::Intersection) return;
    }
}
