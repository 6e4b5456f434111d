#pragma once

#include <optional>
#include <vector>

#include "play/level.h"
#include "rules/play_types.h"

// Zeros melt: every frame of play each zero still in play loses the level's heat, five times as much on a
// heater, nothing on a safe zone, a checkpoint (which refills it) or its spawn point before its first
// swipe. The further the level stands in the level list, the faster zeros melt.
class HeatSystem {
public:
    HeatSystem() = delete;

    // Once per frame of play; `deltaTime` is the frame's duration in game seconds.
    static void Apply(Level& level, float deltaTime);

private:
    // Health lost per second on an ordinary tile of the level, worked out once per level.
    static void SetLevelHeat(const Level& level);

    static inline std::optional<LevelID> levelID;
    // The title's heat range the level's heat was worked out from: a new login may bring another.
    static inline std::vector<float> heatRange;
    static inline float levelHeat = 0.0f;
};
