/*
 * Checks which of two kinds a blinking tile shows at a given time, and when it will next show a
 * wanted kind.
 */
#include "rules/blinking_rules.h"

#include <gtest/gtest.h>

namespace {

constexpr std::array<TileType, 2> kFloorAndHazard{TileType::Regular, TileType::Hazard};

TEST(BlinkingRulesTest, TheTileShowsItsFirstKindUntilDelayAndIntervalThenFlipsEveryInterval) {
    // With delay 1 and interval 2 the flips come at 3, 5 and 7, and the new kind counts from the
    // flip itself. If the wanted kind is showing already, the answer is the time asked about, as
    // with 4.99. An interval of 0 never flips, so Hazard never comes.
    const struct {
        float delay;
        float interval;
        double seconds;
        TileType type;
        std::optional<double> nextHazard;
    } cases[] = {
        {1.0f, 2.0f, 0.0, TileType::Regular, 3.0},
        {1.0f, 2.0f, 2.99, TileType::Regular, 3.0},
        {1.0f, 2.0f, 3.0, TileType::Hazard, 3.0},
        {1.0f, 2.0f, 4.99, TileType::Hazard, 4.99},
        {1.0f, 2.0f, 5.0, TileType::Regular, 7.0},
        {1.0f, 2.0f, 7.5, TileType::Hazard, 7.5},
        {0.0f, 0.5f, 0.25, TileType::Regular, 0.5},
        {0.0f, 0.5f, 1.0, TileType::Regular, 1.5},
        {1.0f, 0.0f, 100.0, TileType::Regular, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "delay " << c.delay << ", interval " << c.interval << ", at " << c.seconds);
        EXPECT_EQ(BlinkingTypeAt(kFloorAndHazard, c.delay, c.interval, c.seconds), c.type);
        EXPECT_EQ(NextBlinkingTypeAt(kFloorAndHazard, c.delay, c.interval, c.seconds, TileType::Hazard),
                  c.nextHazard);
    }
    EXPECT_EQ(NextBlinkingTypeAt(kFloorAndHazard, 1.0f, 2.0f, 0.0, TileType::Heater), std::nullopt)
        << "a kind it never shows";
}

}  // namespace
