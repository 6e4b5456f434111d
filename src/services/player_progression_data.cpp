#include "services/player_progression_data.h"

#include <algorithm>

#include "engine/core/saturating_math.h"

int PlayerProgressionData::TotalCherriesCount() const {
    int total = 0;
    for (const PlayerLevelData& level : levelsData)
        total = engine::SaturatingAdd(total, level.collectableCount);
    return total;
}

int PlayerProgressionData::PassedLevelsCount() const {
    return static_cast<int>(
        std::count_if(levelsData.begin(), levelsData.end(),
                      [](const PlayerLevelData& level) { return level.state > LevelState::Played; }));
}

int PlayerProgressionData::CompleteLevelsCount() const {
    return static_cast<int>(
        std::count_if(levelsData.begin(), levelsData.end(),
                      [](const PlayerLevelData& level) { return level.state > LevelState::Passed; }));
}

std::optional<PlayerLevelData> PlayerProgressionData::GetLevelDataByID(LevelID levelID) const {
    const auto found = std::find_if(levelsData.begin(), levelsData.end(),
                                    [levelID](const PlayerLevelData& level) { return level.id == levelID; });
    if (found == levelsData.end()) return std::nullopt;
    return *found;
}

bool PlayerProgressionData::SetLevelData(const PlayerLevelData& playerLevelData) {
    const auto found = std::find_if(levelsData.begin(), levelsData.end(), [&](const PlayerLevelData& level) {
        return level.id == playerLevelData.id;
    });
    if (found == levelsData.end()) {
        levelsData.push_back(playerLevelData);
        return true;
    }
    found->playCount = engine::SaturatingAdd(found->playCount, 1);
    found->state = std::max(found->state, playerLevelData.state);
    found->collectableCount = std::max(found->collectableCount, playerLevelData.collectableCount);
    return true;
}
