#include "board/stage_controller.h"

#include "board/collectable_controller.h"
#include "board/hazard_controller.h"
#include "board/tile_component.h"
#include "data/level_data.h"
#include "engine/scene/game_object.h"
#include "platform/localized_text.h"
#include "play/play_board.h"

void StageController::Init() {
    BaseBehaviour::Init();
    tiles = GetGameObject().GetComponentsInChildren<TileComponent>();
    spawnPoints.clear();
    endPoints.clear();
    for (TileComponent* tile : tiles) {
        if (tile->type == TileType::SpawnPoint) spawnPoints.push_back(tile);
        if (tile->type == TileType::EndPoint) endPoints.push_back(tile);
    }
    collectables = GetGameObject().GetComponentsInChildren<CollectableController>();
    if (billboard) billboard->SetKey(LevelData::NameKey(levelID));
}

void StageController::Show(const PlayerLevelData& playerLevelData, PlayBoard& board) {
    (void)playerLevelData;
    BaseBehaviour::Show();
    board.Reset(tiles.size());
    for (TileIndex index = 0; index < tiles.size(); ++index) {
        TileComponent* tile = tiles[index];
        tile->ShowFor(board, index);
        tile->GetGameObject().SetActive(true);
        if (tile->HasHazard()) tile->hazardController->ResetForPlay();
    }
    for (CollectableController* collectable : collectables) collectable->Show();
}

void StageController::Hide() {
    BaseBehaviour::Hide();
    for (TileComponent* tile : tiles) tile->GetGameObject().SetActive(false);
    for (CollectableController* collectable : collectables) collectable->Hide();
}

TileComponent* StageController::GetTileByPosition(const glm::vec3& position) const {
    for (TileComponent* tile : tiles)
        if (tile->Position() == position) return tile;
    return nullptr;
}
