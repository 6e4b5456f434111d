#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/json_record.h"
#include "rules/play_types.h"
#include "services/player_level_data.h"

// The player's progress through the levels, stored under ProgressionData. Defaults are a new player's.
struct PlayerProgressionData {
    // The level the game opens next.
    LevelID currentLevelID{};
    // One record per level played, and for the level after each finished one, in the order first added.
    std::vector<PlayerLevelData> levelsData;

    // The cherries collected over the whole game, each level counting with its best play.
    int TotalCherriesCount() const;
    // Records at Passed or Complete.
    int PassedLevelsCount() const;
    int CompleteLevelsCount() const;

    std::optional<PlayerLevelData> GetLevelDataByID(LevelID levelID) const;
    // Merges one level result. A level without a record gets `playerLevelData` itself; otherwise its record
    // counts one more play and takes the higher state and the higher cherry count, so neither ever goes
    // down. Always reports a change.
    bool SetLevelData(const PlayerLevelData& playerLevelData);

    bool operator==(const PlayerProgressionData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("currentLevelID", &PlayerProgressionData::currentLevelID),
                          engine::Field("levelsData", &PlayerProgressionData::levelsData)};
    }
};
