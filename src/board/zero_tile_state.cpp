#include "board/tile_component.h"
#include "data/config.h"
#include "play/zero.h"

bool Zero::IsSafe() const {
    return currentTile &&
           (currentTile->type == TileType::SafeZone || currentTile->type == TileType::Checkpoint);
}

bool Zero::IsInCountdown() const {
    return !IsSafe() && health.Percentage() < Config::healthCountdownPercentage;
}

bool Zero::IsInInitialSpawnPoint() const {
    return movesCount == 0 && currentTile && currentTile->type == TileType::SpawnPoint;
}
