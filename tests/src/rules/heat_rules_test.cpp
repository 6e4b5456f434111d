#include "rules/heat_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(HeatRulesTest, TheLaterTheLevelTheFasterZerosMelt) {
    const std::vector<float> range{1.0f, 3.0f};
    EXPECT_FLOAT_EQ(LevelHeat(range, LevelProgression(0, 80)).value(), 1.0f);
    EXPECT_FLOAT_EQ(LevelHeat(range, LevelProgression(40, 80)).value(), 2.0f);
    EXPECT_FLOAT_EQ(LevelHeat(range, LevelProgression(79, 80)).value(), 2.975f);
    EXPECT_FLOAT_EQ(LevelProgression(3, 0), 0.0f);
    EXPECT_FALSE(LevelHeat(std::vector<float>{1.0f}, 0.5f).has_value());
}

TEST(HeatRulesTest, EachTileMeltsAZeroAtItsOwnRate) {
    struct Case {
        TileType tile;
        bool beforeFirstSwipe;
        float health;  // after 2 s from 40 of 100 at level heat 3
    };
    const Case cases[] = {
        {TileType::Regular, false, 34.0f},   {TileType::Heater, false, 10.0f},
        {TileType::SafeZone, false, 40.0f},  {TileType::Checkpoint, false, 100.0f},
        {TileType::SpawnPoint, true, 40.0f}, {TileType::SpawnPoint, false, 34.0f},
        {TileType::Regular, true, 34.0f},    {TileType::Hazard, false, 34.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tile) * 10 + c.beforeFirstSwipe);
        EXPECT_FLOAT_EQ(HealthAfter(40.0f, 100.0f, 3.0f, c.tile, c.beforeFirstSwipe, 2.0f), c.health);
    }
    EXPECT_FLOAT_EQ(HeatPerSecond(2.0f, TileType::Heater, false), 10.0f);
    EXPECT_FLOAT_EQ(HeatPerSecond(2.0f, TileType::Checkpoint, false), 0.0f);
}

TEST(HeatRulesTest, HealthNeverFallsBelowNothing) {
    EXPECT_FLOAT_EQ(HealthAfter(5.0f, 100.0f, 2.0f, TileType::Heater, false, 1.0f), 0.0f);
    // Fifty seconds at two a second use up a full zero exactly.
    EXPECT_FLOAT_EQ(HealthAfter(100.0f, 100.0f, 2.0f, TileType::Regular, false, 50.0f), 0.0f);
}

}  // namespace
