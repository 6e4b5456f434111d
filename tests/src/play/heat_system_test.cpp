#include "play/heat_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/config.h"
#include "data/data_system.h"
#include "engine/core/log.h"
#include "src/zeros/play_fixture.h"
#include "zeros/zero_states.h"

namespace {

// Eighty levels melting zeros at 1 to 3 health a second.
class HeatSystemTest : public PlayFixture {
public:
    HeatSystemTest() {
        assets.Write("DataSystem.json", "{}");
        DataSystem::Delete();
        DataSystem::Instance()->levelCount = 80;
        Config::heatRange = {1.0f, 3.0f};
    }
    ~HeatSystemTest() override {
        Config::heatRange = previousHeatRange;
        DataSystem::Delete();
    }

    // Slides the selected zero and waits until it rests.
    void SlideAndRest(Direction direction) {
        Swipe(direction);
        ZeroController& zero = *driver->Selected();
        ASSERT_TRUE(AdvanceUntil([&] { return zero.IsInTargetPosition(); }));
    }
    float Health(int zero) const { return ZeroAt(zero).zero.health.value; }

    std::vector<float> previousHeatRange = Config::heatRange;
};

TEST_F(HeatSystemTest, TheLaterTheLevelTheFasterZerosMelt) {
    const struct {
        LevelID level;
        float perSecond;
    } cases[] = {{LevelID::Level001, 1.0f}, {LevelID::Level041, 2.0f}, {LevelID::Level080, 2.975f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        level.id = c.level;
        LoadStage("|S.\n|E\n");
        SlideAndRest(Direction::Right);
        const float before = Health(0);
        Advance(1.0f);
        EXPECT_NEAR(before - Health(0), c.perSecond, 1e-3f);
    }
}

TEST_F(HeatSystemTest, AZeroWaitsOnItsSpawnPointUnharmedUntilItsFirstSwipe) {
    level.id = LevelID::Level041;
    LoadStage("|S\n|\n|E\n");
    Advance(5.0f);
    EXPECT_EQ(Health(0), 100.0f);
    // A swipe that moves nothing still ends the wait.
    Swipe(Direction::Down);
    EXPECT_EQ(TargetCell(ZeroAt(0)), glm::vec3(0.0f));
    Advance(1.0f);
    EXPECT_NEAR(Health(0), 98.0f, 1e-3f);
}

TEST_F(HeatSystemTest, ACheckpointRefillsInTheSameFrameAndASafeZoneSpares) {
    level.id = LevelID::Level041;
    LoadStage("|S.C\n|E\n");
    SlideAndRest(Direction::Right);
    ZeroAt(0).zero.health.SetValue(40.0f);
    Frame();
    EXPECT_EQ(Health(0), 100.0f);

    LoadStage("|S.O\n|E\n");
    SlideAndRest(Direction::Right);
    const float arrived = Health(0);
    EXPECT_LT(arrived, 100.0f);  // the floor on the way melts it
    Advance(2.0f);
    EXPECT_EQ(Health(0), arrived);
}

TEST_F(HeatSystemTest, AHeaterMeltsFiveTimesAsFastWhicheverZeroIsSelected) {
    level.id = LevelID::Level041;
    LoadStage("|SH\n|S.\n|E\n");
    Select(0);
    SlideAndRest(Direction::Right);
    Select(1);
    SlideAndRest(Direction::Right);
    for (int selected : {1, 0}) {
        SCOPED_TRACE(selected);
        Select(selected);
        const float onHeater = Health(0);
        const float onFloor = Health(1);
        Advance(1.0f);
        EXPECT_NEAR(onHeater - Health(0), 10.0f, 1e-3f);
        EXPECT_NEAR(onFloor - Health(1), 2.0f, 1e-3f);
    }
}

TEST_F(HeatSystemTest, FullHealthLastsFiftySecondsAtTwoASecond) {
    level.id = LevelID::Level041;
    LoadStage("|S.\n|E\n");
    SlideAndRest(Direction::Right);
    ZeroAt(0).zero.health.SetValue(100.0f);
    int frames = 0;
    while (Health(0) > 0.0f && frames < 4000) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 3000, 1);
    EXPECT_TRUE(level.play.IsGameOver());
    EXPECT_TRUE(ZeroAt(0).IsCurrentState<ZeroStates::OverheatState>());
}

TEST_F(HeatSystemTest, AZeroInItsEndPointNoLongerMelts) {
    level.id = LevelID::Level041;
    LoadStage("|S.E\n|S\n");
    Select(0);
    Swipe(Direction::Right);
    ASSERT_TRUE(AdvanceUntil([&] { return ZeroAt(0).zero.isInEndPoint; }));
    const float arrived = Health(0);
    Advance(2.0f);
    EXPECT_EQ(Health(0), arrived);
    EXPECT_FALSE(ZeroAt(0).IsActive());
}

TEST_F(HeatSystemTest, WithoutAHeatRangeZerosDoNotMeltAndTheFaultIsLoggedOnce) {
    Config::heatRange = {2.0f};
    level.id = LevelID::Level008;
    engine::LogCapture log;
    LoadStage("|S.\n|E\n");
    SlideAndRest(Direction::Right);
    Advance(1.0f);
    EXPECT_EQ(Health(0), 100.0f);
    const auto errors = log.Messages(engine::LogLevel::Error);
    EXPECT_EQ(
        std::count(errors.begin(), errors.end(),
                   "Config.heatRange holds 1 values but needs two (the heat of the first and of the last "
                   "level); zeros do not melt."),
        1);
}

}  // namespace
