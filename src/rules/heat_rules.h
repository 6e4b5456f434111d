#pragma once

#include <optional>
#include <span>

#include "rules/play_types.h"
#include "rules/rule_constants.h"

// The heat arithmetic. Zeros melt at a steady rate per second that grows with the level's place in the
// level list; a heater melts them faster, a safe zone and a checkpoint not at all (a checkpoint refills
// them), and a zero that has not been swiped since it appeared waits on its spawn point unharmed.

// How far into the level list a level stands: 0 for the first, (n - 1) / n for the last of n; 0 when
// there are no levels.
float LevelProgression(int levelIndex, int levelCount);

// Health lost per second on an ordinary tile at that progression, interpolated between heatRange[0]
// (the first level) and heatRange[1]; none when the range does not hold two values.
std::optional<float> LevelHeat(std::span<const float> heatRange, float progression);

// The tile under the zero spares it: a safe zone, a checkpoint, or its spawn point before its first swipe.
bool IsHeatFree(TileType tile, bool beforeFirstSwipe);

// Health lost per second by a zero on `tile` in a level of `levelHeat`.
float HeatPerSecond(float levelHeat, TileType tile, bool beforeFirstSwipe,
                    float heaterHeatRatio = kHeaterHeatRatio);

// A zero's health after `seconds` on `tile`: full on a checkpoint, unchanged where it is spared, else
// lowered by the heat of that stretch of time, never below 0.
float HealthAfter(float health, float maxHealth, float levelHeat, TileType tile, bool beforeFirstSwipe,
                  float seconds, float heaterHeatRatio = kHeaterHeatRatio);
