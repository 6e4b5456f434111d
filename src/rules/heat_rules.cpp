#include "rules/heat_rules.h"

float LevelProgression(int levelIndex, int levelCount) {
    if (levelCount <= 0) return 0.0f;
    return static_cast<float>(levelIndex) / static_cast<float>(levelCount);
}

std::optional<float> LevelHeat(std::span<const float> heatRange, float progression) {
    if (heatRange.size() < 2) return std::nullopt;
    return heatRange[0] + (heatRange[1] - heatRange[0]) * progression;
}

bool IsHeatFree(TileType tile, bool beforeFirstSwipe) {
    return tile == TileType::SafeZone || tile == TileType::Checkpoint ||
           (beforeFirstSwipe && tile == TileType::SpawnPoint);
}

float HeatPerSecond(float levelHeat, TileType tile, bool beforeFirstSwipe, float heaterHeatRatio) {
    if (IsHeatFree(tile, beforeFirstSwipe)) return 0.0f;
    return tile == TileType::Heater ? levelHeat * heaterHeatRatio : levelHeat;
}

float HealthAfter(float health, float maxHealth, float levelHeat, TileType tile, bool beforeFirstSwipe,
                  float seconds, float heaterHeatRatio) {
    if (tile == TileType::Checkpoint) return maxHealth;
    if (IsHeatFree(tile, beforeFirstSwipe)) return health;
    const float left = health - HeatPerSecond(levelHeat, tile, beforeFirstSwipe, heaterHeatRatio) * seconds;
    return left <= 0.0f ? 0.0f : left;
}
