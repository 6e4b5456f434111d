#include "rules/heat_system.h"

#include <string>

#include "board/tile_component.h"
#include "engine/core/log.h"
#include "rules/config.h"
#include "rules/data_system.h"

void HeatSystem::SetLevelHeat(const Level& level) {
    levelID = level.id;
    // The heat range comes only from the title data; without both ends there is nothing to melt by.
    if (Config::heatRange.size() < 2) {
        engine::Log::Error("Config.heatRange holds " + std::to_string(Config::heatRange.size()) +
                           " values but needs two (the heat of the first and of the last level); zeros do "
                           "not melt.");
        levelHeat = 0.0f;
        return;
    }
    const DataSystem* dataSystem = DataSystem::Instance();
    if (dataSystem == nullptr)
        engine::Log::Error(
            "The DataSystem asset is missing; every level melts zeros at the first level's heat.");
    const float progression = dataSystem ? dataSystem->GetProgressionByLevelID(level.id) : 0.0f;
    levelHeat = Config::heatRange[0] + (Config::heatRange[1] - Config::heatRange[0]) * progression;
}

void HeatSystem::Apply(Level& level, float deltaTime) {
    if (levelID != level.id) SetLevelHeat(level);
    for (Zero* zero : level.play.ActiveZeros()) {
        if (zero->IsSafe() || zero->IsInInitialSpawnPoint()) {
            if (zero->currentTile->type == TileType::Checkpoint) zero->health.SetValue(zero->health.maxValue);
            continue;
        }
        float amount = levelHeat * deltaTime;
        if (zero->currentTile != nullptr && zero->currentTile->type == TileType::Heater)
            amount *= Config::heaterHeatRatio;
        zero->health.DecreaseValue(amount);
    }
}
