/*
 * Checks the rules of a running play by building small lists of zeros and reading back what Play
 * reports about them. PlayFixture owns the zeros and registers each one with its Play. Play hands
 * back the addresses of those same objects, so a test can change a zero's fields afterwards and
 * ask again without registering it anew. The last two tests cover the health arithmetic and the
 * reset of a zero that the play tests build on.
 */
#include "play/play.h"

#include <gtest/gtest.h>

#include <deque>

#include "data/config.h"
#include "data/enum_names.h"
#include "src/vector_printing.h"

namespace {

// The defaults make an empty pair of braces a zero with 100 health still in play, while {0, true}
// is an empty one that has arrived.
struct ZeroSetup {
    float health = 100;
    bool arrived = false;  // in an end point
};

// A play of zeros with the given health, some already in an end point.
class PlayFixture {
public:
    // The setup values are written after Add, because Add calls Init, which would put the health
    // back to its starting value and the zero back in play. SetValue does not clamp, so a case can
    // start below zero.
    explicit PlayFixture(std::initializer_list<ZeroSetup> setups = {}) {
        for (const ZeroSetup& setup : setups) {
            Zero& zero = Add();
            zero.health.SetValue(setup.health);
            zero.isInEndPoint = setup.arrived;
        }
    }

    // The ID is the list size before the zero is added, so IDs count up from 0 and match each
    // zero's index in the deque.
    Zero& Add() {
        Zero& zero = zeros.emplace_back(static_cast<ZeroID>(zeros.size()));
        zero.Init();
        play.SetZero(zero);
        return zero;
    }

    std::deque<Zero> zeros;  // stable addresses, as the zero controllers give
    // Declared after the deque and so destroyed before it: the zeros outlive the play that refers
    // to them.
    Play play;
};

// The game is over once a zero still in play has health of zero or less. An arrived zero is
// ignored even when empty, and an empty list is not a lost game.
TEST(PlayTest, IsGameOverCountsOnlyZerosStillInPlay) {
    const struct {
        const char* name;
        // The lists' backing arrays live as long as cases because the structs are initialised in
        // place from braces. Assigning a list to the member later would leave it dangling.
        std::initializer_list<ZeroSetup> zeros;
        bool expected;
    } cases[] = {
        {"every zero has health", {{100}, {0.5f}}, false},
        {"a zero in play has none", {{100}, {0}}, true},
        {"a zero in play was set below zero", {{-3}, {100}}, true},
        {"the empty zero is in an end point", {{100}, {0, true}}, false},
        {"every zero arrived, one empty", {{0, true}, {50, true}}, false},
        {"no zeros", {}, false},
    };
    // The temporary fixture lives until the end of the full expression, so its zeros still exist
    // while IsGameOver reads them.
    for (const auto& c : cases) EXPECT_EQ(PlayFixture(c.zeros).play.IsGameOver(), c.expected) << c.name;
}

// The step goes to the next ID and from the last zero back to Zero01. A lone zero follows itself,
// and None leads to Zero01.
TEST(PlayTest, IncreaseCurrentZeroIDWrapsWithoutSkippingArrivedZeros) {
    const struct {
        int zeroCount;
        ZeroID from;
        ZeroID expected;
    } cases[] = {
        {3, ZeroID::Zero01, ZeroID::Zero02}, {3, ZeroID::Zero02, ZeroID::Zero03},
        {3, ZeroID::Zero03, ZeroID::Zero01}, {1, ZeroID::Zero01, ZeroID::Zero01},
        {3, ZeroID::None, ZeroID::Zero01},   {10, ZeroID::Zero10, ZeroID::Zero01},
    };
    for (const auto& c : cases) {
        PlayFixture fixture;
        for (int i = 0; i < c.zeroCount; ++i) fixture.Add();
        fixture.zeros.front().isInEndPoint = true;  // Zero01 has arrived: still chosen when wrapping
        fixture.play.currentZeroID = c.from;
        fixture.play.IncreaseCurrentZeroID();
        // Comparing the names instead of the enum values makes a failure print readable IDs.
        EXPECT_EQ(ToString(fixture.play.currentZeroID), ToString(c.expected))
            << c.zeroCount << " zeros from " << ToString(c.from);
    }
}

TEST(PlayTest, ActiveZerosKeepListOrderAndLeaveOutArrivedOnes) {
    PlayFixture fixture({{100}, {0, true}, {50}, {20}});
    const auto active = fixture.play.ActiveZeros();
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(active[0], &fixture.zeros[0]);
    EXPECT_EQ(active[1], &fixture.zeros[2]);
    EXPECT_EQ(active[2], &fixture.zeros[3]);
    EXPECT_TRUE(fixture.play.HasActiveZeros());
    // IsLastZero holds for exactly one zero in play: it is false here with three, true with one
    // and false again with none.
    EXPECT_FALSE(fixture.play.IsLastZero());

    // Index 1 had arrived from the start, so only index 3 is left in play.
    fixture.zeros[0].isInEndPoint = fixture.zeros[2].isInEndPoint = true;
    EXPECT_TRUE(fixture.play.IsLastZero());
    fixture.zeros[3].isInEndPoint = true;
    EXPECT_FALSE(fixture.play.HasActiveZeros());
    EXPECT_FALSE(fixture.play.IsLastZero());
    // Arrived zeros still stand where they arrived.
    EXPECT_EQ(fixture.play.ZeroPositions().size(), 4u);
}

TEST(PlayTest, InitSelectsALoneZeroAndLetsThePlayerPickAmongSeveral) {
    for (const auto& [count, expected] : {std::pair{0, ZeroID::None}, std::pair{1, ZeroID::Zero01},
                                          std::pair{2, ZeroID::None}, std::pair{3, ZeroID::None}}) {
        PlayFixture fixture;
        for (int i = 0; i < count; ++i) fixture.Add();
        // Leftovers from an earlier play, set so that the checks below can show Init clearing
        // them.
        fixture.play.collectablesIDs = {CollectableID::Collectable002};
        fixture.play.collectedDekos = 4;
        fixture.play.Init();
        EXPECT_EQ(ToString(fixture.play.currentZeroID), ToString(expected)) << count << " zeros";
        EXPECT_EQ(fixture.play.CurrentZero() == nullptr, expected == ZeroID::None) << count << " zeros";
        EXPECT_EQ(fixture.play.CollectableCount(), 0);
        EXPECT_EQ(fixture.play.collectedDekos, 0);
    }
}

TEST(PlayTest, CurrentZeroIsTheZeroAtTheSelectedIndex) {
    PlayFixture fixture({{}, {}, {}});
    fixture.play.currentZeroID = ZeroID::Zero03;
    EXPECT_EQ(fixture.play.CurrentZero(), &fixture.zeros[2]);
    EXPECT_TRUE(fixture.play.IsCurrentZero(ZeroID::Zero03));
    fixture.play.currentZeroID = ZeroID::Zero05;  // beyond the list: no zero rather than a stray one
    EXPECT_EQ(fixture.play.CurrentZero(), nullptr);
}

TEST(PlayTest, ACherryIsRecordedOnce) {
    Play play;
    // Three calls with two distinct IDs give a count of 2: the repeated Collectable002 changes
    // nothing.
    play.SetCollectableID(CollectableID::Collectable002);
    play.SetCollectableID(CollectableID::Collectable001);
    play.SetCollectableID(CollectableID::Collectable002);
    EXPECT_EQ(play.CollectableCount(), 2);
    EXPECT_TRUE(play.HasCollectable(CollectableID::Collectable001));
    EXPECT_FALSE(play.HasCollectable(CollectableID::Collectable003));
}

TEST(PlayTest, TotalCoinsPaysEveryDeko) {
    Play play;
    play.collectedDekos = 3;
    EXPECT_EQ(play.TotalCoins(), 3 * Config::coinsPerDeko);
}

TEST(PlayTest, IsZeroPositionComparesExactlyAndCountsArrivedZeros) {
    PlayFixture fixture({{}, {0, true}});
    fixture.zeros[0].position = {1, 0, 2};
    fixture.zeros[1].position = {4, 0, 0};
    EXPECT_TRUE(fixture.play.IsZeroPosition({1, 0, 2}));
    EXPECT_TRUE(fixture.play.IsZeroPosition({4, 0, 0}));
    // A ten-thousandth off is already another position, so callers must pass the very coordinates
    // the zero holds.
    EXPECT_FALSE(fixture.play.IsZeroPosition({1.0001f, 0, 2}));
}

TEST(StatTest, DecreaseStopsAtZeroButSetValueDoesNot) {
    // DecreaseValue stops at 0, so 100 - 150 gives 0. A negative decrease adds, and the initial
    // value is no ceiling: 100 - -20 gives 120.
    const struct {
        float initial, decrease, expected;
    } cases[] = {{100, 30, 70}, {100, 150, 0}, {100, 100, 0}, {0.5f, 0.25f, 0.25f}, {100, -20, 120}};
    for (const auto& c : cases) {
        Stat stat(StatID::Health);
        stat.SetInitialValue(c.initial);
        stat.DecreaseValue(c.decrease);
        EXPECT_FLOAT_EQ(stat.value, c.expected) << c.initial << " - " << c.decrease;
        EXPECT_EQ(stat.Any(), c.expected > 0);
        EXPECT_FLOAT_EQ(stat.maxValue, c.initial);
    }
    Stat stat(StatID::Health);
    stat.SetInitialValue(100);
    stat.SetValue(-50);
    EXPECT_FLOAT_EQ(stat.value, -50);
    stat.SetValue(250);
    // Both percentages are measured against maxValue, still 100 from SetInitialValue: 250 / 100 is
    // 2.5, or 250 percent.
    EXPECT_FLOAT_EQ(stat.Percentage(), 250);
    EXPECT_FLOAT_EQ(stat.NormalizedPercentage(), 2.5f);
}

TEST(ZeroTest, InitRestoresFullHealthAndPutsTheZeroBackInPlay) {
    Zero zero(ZeroID::Zero02);
    EXPECT_EQ(zero.health.id, StatID::Health);
    // Until Init runs, a new zero has a maximum health of 0, which is why the fixture calls Init
    // before using one.
    EXPECT_EQ(zero.health.maxValue, 0);
    zero.isInEndPoint = true;
    zero.movesCount = 7;
    zero.health.SetValue(3);
    zero.Init();
    EXPECT_FALSE(zero.isInEndPoint);
    EXPECT_EQ(zero.movesCount, 0);
    EXPECT_FLOAT_EQ(zero.health.value, Config::playInitialHealth);
    EXPECT_FLOAT_EQ(zero.health.Percentage(), 100);
}

}  // namespace
