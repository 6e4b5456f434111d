#pragma once

#include <tuple>

#include "engine/core/json_record.h"
#include "rules/play_types.h"
#include "services/level_state.h"

// The player's progress on one level.
struct PlayerLevelData {
    LevelID id{};
    LevelState state = LevelState::Locked;
    // The most cherries collected in one play of the level.
    int collectableCount = 0;
    // How many results have been merged for the level.
    int playCount = 1;

    // As made from Level001 alone: what a stored record keeps for the fields its text lacks.
    PlayerLevelData() = default;
    explicit PlayerLevelData(LevelID id) : id(id) {}
    PlayerLevelData(LevelID id, LevelState state) : id(id), state(state) {}

    // All three cherries of a level: fixed at 3 whatever the configuration says.
    bool IsComplete() const { return collectableCount == 3; }

    bool operator==(const PlayerLevelData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("id", &PlayerLevelData::id),
                          engine::Field("state", &PlayerLevelData::state),
                          engine::Field("collectableCount", &PlayerLevelData::collectableCount),
                          engine::Field("playCount", &PlayerLevelData::playCount)};
    }
};
