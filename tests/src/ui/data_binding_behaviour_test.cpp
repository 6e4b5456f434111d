#include "ui/data_binding_behaviour.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace {

struct Purse {
    int coins = 3;
    bool locked = false;
    std::string owner = "Ada";
};

struct Round {
    int cherries = 0;
    int dekos = 0;
};

class DataBindingBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        BindingRegistry<Purse>::Field("coins", &Purse::coins);
        BindingRegistry<Purse>::Field("locked", &Purse::locked);
        BindingRegistry<Purse>::Field("owner", &Purse::owner);
        BindingRegistry<Round>::Property("CollectableCount",
                                         [](const Round& round) { return round.cherries + round.dekos; });
    }

    std::function<void()> Counter(int& calls) {
        return [&calls] { ++calls; };
    }

    engine::Scene scene;
    DataBindingBehaviour& screen = scene.CreateObject("Screen").AddComponent<DataBindingBehaviour>();
    Purse purse;
};

TEST_F(DataBindingBehaviourTest, BindingTheSameMemberTwiceKeepsTheFirstAndStillCallsTheSecondAtOnce) {
    int first = 0;
    int second = 0;
    screen.BindField(purse, "coins", Counter(first), true);
    screen.BindField(purse, "coins", Counter(second), true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    purse.coins = 5;
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(DataBindingBehaviourTest, EqualButDistinctObjectsAreBoundSeparately) {
    Purse twin = purse;
    int calls = 0;
    screen.BindField(purse, "coins", Counter(calls), false);
    screen.BindField(twin, "coins", Counter(calls), false);
    twin.coins = 9;
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DataBindingBehaviourTest, OnlyTheNetChangeBetweenTwoFramesIsReportedOnce) {
    int calls = 0;
    screen.BindField(purse, "coins", Counter(calls), false);

    purse.coins = 4;
    purse.coins = 3;
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(calls, 0);

    purse.coins = 4;
    scene.AdvanceFrame(0.016f);
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DataBindingBehaviourTest, AHiddenScreenReportsAChangeOnceInItsFirstFrameShown) {
    int calls = 0;
    screen.BindField(purse, "coins", Counter(calls), false);
    screen.Hide();
    purse.coins = 7;
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(calls, 0);

    screen.Show();
    scene.AdvanceFrame(0.016f);
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DataBindingBehaviourTest, AChangeMadeByTheCallbackItselfIsAbsorbed) {
    int calls = 0;
    screen.BindField(
        purse, "coins",
        [&] {
            ++calls;
            purse.coins = 0;
        },
        false);
    purse.coins = 10;
    scene.AdvanceFrame(0.016f);
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(purse.coins, 0);
}

TEST_F(DataBindingBehaviourTest, APropertyIsComputedAtEachReading) {
    Round round;
    int calls = 0;
    screen.BindProperty(round, "CollectableCount", Counter(calls), false);
    round.dekos = 1;
    scene.AdvanceFrame(0.016f);
    round.cherries = 1;
    round.dekos = 0;
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DataBindingBehaviourTest, BooleansAndTextsAreComparedByValue) {
    int calls = 0;
    screen.BindField(purse, "locked", Counter(calls), false);
    screen.BindField(purse, "owner", Counter(calls), false);
    purse.owner = std::string("Ad") + "a";
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(calls, 0);

    purse.locked = true;
    purse.owner = "Bo";
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(calls, 2);
}

TEST_F(DataBindingBehaviourTest, ACallbackMayBindMoreMembersWhilePolling) {
    Round round;
    int later = 0;
    screen.BindField(
        purse, "locked", [&] { screen.BindProperty(round, "CollectableCount", Counter(later), false); },
        false);
    // Enough bindings after it that one more moves the list while it is being polled.
    std::array<Purse, 7> others;
    for (const Purse& other : others) screen.BindField(other, "coins", nullptr, false);

    purse.locked = true;
    scene.AdvanceFrame(0.016f);
    round.cherries = 2;
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(later, 1);
}

TEST_F(DataBindingBehaviourTest, AnUnregisteredMemberIsLoggedAndNeverReports) {
    engine::LogCapture log;
    int calls = 0;
    screen.BindProperty(purse, "coins", Counter(calls), false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Cannot bind the property \"coins\" of Purse: Purse has no such property "
                             "registered for binding."));
    purse.coins = 1;
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
