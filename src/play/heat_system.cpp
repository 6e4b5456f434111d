#include "play/heat_system.h"

#include <string>

#include "board/tile_component.h"
#include "data/config.h"
#include "data/data_system.h"
#include "engine/core/log.h"
#include "rules/heat_rules.h"

void HeatSystem::SetLevelHeat(const Level& level) {
    levelID = level.id;
    heatRange = Config::heatRange;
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
    levelHeat = LevelHeat(Config::heatRange, progression).value_or(0.0f);
}

void HeatSystem::Apply(Level& level, float deltaTime) {
    if (levelID != level.id || heatRange != Config::heatRange) SetLevelHeat(level);
    for (Zero* zero : level.play.ActiveZeros()) {
        // A zero that has never stood on a tile melts as on ordinary floor.
        const TileType tile = zero->currentTile != nullptr ? zero->currentTile->type : TileType::Regular;
        zero->health.SetValue(HealthAfter(zero->health.value, zero->health.maxValue, levelHeat, tile,
                                          zero->movesCount == 0, deltaTime, Config::heaterHeatRatio));
    }
}
