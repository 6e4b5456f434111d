#include <gtest/gtest.h>

#include "board/tile_component.h"
#include "data/enum_names.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "play/zero.h"

namespace {

TEST(ZeroTileStateTest, SafetyCountdownAndTheFirstRestReadTheTileUnderTheZero) {
    engine::Scene scene;
    TileComponent& tile = scene.CreateObject("Tile").AddComponent<TileComponent>();
    const struct {
        TileType type;
        float health;
        int moves;
        bool safe, countdown, initialSpawnPoint;
    } cases[] = {
        {TileType::SafeZone, 10.0f, 0, true, false, false},
        {TileType::Checkpoint, 10.0f, 3, true, false, false},
        {TileType::Regular, 29.9f, 1, false, true, false},
        {TileType::Regular, 30.0f, 1, false, false, false},
        {TileType::SpawnPoint, 100.0f, 0, false, false, true},
        {TileType::SpawnPoint, 20.0f, 1, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " at " + std::to_string(c.health) + " after " +
                     std::to_string(c.moves));
        Zero zero(ZeroID::Zero01);
        zero.Init();
        zero.health.SetValue(c.health);
        zero.movesCount = c.moves;
        tile.type = c.type;
        zero.currentTile = &tile;
        EXPECT_EQ(zero.IsSafe(), c.safe);
        EXPECT_EQ(zero.IsInCountdown(), c.countdown);
        EXPECT_EQ(zero.IsInInitialSpawnPoint(), c.initialSpawnPoint);
    }

    Zero unplaced(ZeroID::Zero02);
    unplaced.Init();
    EXPECT_FALSE(unplaced.IsSafe()) << "no tile under it yet";
    EXPECT_FALSE(unplaced.IsInInitialSpawnPoint());
}

}  // namespace
