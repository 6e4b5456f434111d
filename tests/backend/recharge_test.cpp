/*
 * Checks the arithmetic by which a currency such as lives refills over time, first as plain
 * functions and then through the core. Nothing ticks in the background: a stored balance and the
 * start of its running interval are turned into the current balance whenever they are read, and a
 * change is applied to that figure. An absent start means that no recharge is running. The last
 * tests write extreme values straight into the SQLite file to show that reads still give usable
 * figures.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "backend/backend_fixture.h"
#include "backend/recharge.h"
#include "backend/sqlite_store.h"

namespace backend::testing {
namespace {

using std::chrono::seconds;

constexpr TimePoint kT0{seconds{1'000'000}};
// One unit every 300 s up to a maximum of 5.
const RechargeRule kRule{seconds{300}, 5};

// Whole intervals are added and the start moves on by just those, so time already waited is not
// lost. After 650 s two intervals are over: 2 becomes 4, the start moves to 600 s, and the other
// 50 s count towards the next unit. A clock set back by 50 s moves the start back to the present
// instead, so the wait is never longer than one interval.
TEST(RechargedAsOf, AddsOneUnitPerWholeIntervalUpToTheMaximum) {
    struct Case {
        const char* name;
        StoredBalance stored;
        seconds elapsed;
        StoredBalance expected;
    };
    const std::vector<Case> cases = {
        {"full stays full", {5, std::nullopt}, seconds{10'000}, {5, std::nullopt}},
        {"above the maximum stays there", {9, std::nullopt}, seconds{10'000}, {9, std::nullopt}},
        {"part of an interval adds nothing", {2, kT0}, seconds{299}, {2, kT0}},
        {"one interval adds one", {2, kT0}, seconds{300}, {3, kT0 + seconds{300}}},
        {"the next interval runs from the last step", {2, kT0}, seconds{650}, {4, kT0 + seconds{600}}},
        {"reaching the maximum ends the recharge", {2, kT0}, seconds{900}, {5, std::nullopt}},
        {"never past the maximum", {0, kT0}, seconds{1'000'000}, {5, std::nullopt}},
        {"a clock set back counts as no time", {2, kT0}, seconds{-50}, {2, kT0 - seconds{50}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RechargedAsOf(c.stored, kRule, kT0 + c.elapsed), c.expected) << c.name;
}

// Plain 64-bit sums would overflow on these inputs. From farPast to the present is more seconds
// than an int64 holds, and a balance of kMax - 3 plus one unit for each elapsed second would go
// far past kMax. The results must be clamped instead of wrapping round.
TEST(RechargedAsOf, ExtremeStoredValuesGiveSaneBalancesAndTimes) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const TimePoint farFuture{seconds{kMax - 10}};
    const TimePoint farPast{seconds{kMin + 10}};
    const RechargeRule slowest{seconds{kMax}, 5};
    struct Case {
        const char* name;
        StoredBalance stored;
        RechargeRule rule;
        StoredBalance expected;
    };
    // The first case follows the rule for a clock set back: a start in the future becomes the
    // present, here kT0 + 1000 s, with nothing added. An interval of zero or less must be caught
    // before elapsed time is divided by it; the balance then stays and its start is dropped.
    const std::vector<Case> cases = {
        {"an interval that starts near the end of time starts now",
         {2, farFuture},
         kRule,
         {2, kT0 + seconds{1000}}},
        {"an interval that started near the beginning of time is long over",
         {2, farPast},
         kRule,
         {5, std::nullopt}},
        {"the longest interval has not ended", {2, kT0}, slowest, {2, kT0}},
        {"a balance near the limit below a maximum near the limit",
         {kMax - 3, farPast},
         RechargeRule{seconds{1}, kMax},
         {kMax, std::nullopt}},
        {"an interval of no length is no recharge", {2, kT0}, RechargeRule{seconds{0}, 5}, {2, std::nullopt}},
        {"nor is a negative one", {2, kT0}, RechargeRule{seconds{-300}, 5}, {2, std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RechargedAsOf(c.stored, c.rule, kT0 + seconds{1000}), c.expected) << c.name;

    // The next recharge of the longest interval lies at the end of time, not before the start.
    const RechargeInfo info = RechargeInfoOf({2, farFuture}, slowest, kT0);
    // The start plus the interval is (kMax - 10) + kMax, which would wrap to -12, a time long
    // before kT0. The sum stops at kMax instead.
    EXPECT_EQ(info.nextRechargeTime, TimePoint{seconds{kMax}});
    EXPECT_GT(info.secondsToRecharge, 0);
}

// The arguments are the new balance, the recharged state before the change, the rule and the
// present. Going from 4 to 3 keeps the old start, so spending does not restart the wait; going
// from 5 to 4 starts an interval now; reaching 5 or passing it with 8 leaves none.
TEST(RechargeFromAfterChange, KeepsTheRunningIntervalStartsOneBelowTheMaximumAndStopsAtIt) {
    EXPECT_EQ(RechargeFromAfterChange(3, {4, kT0}, kRule, kT0 + seconds{100}), kT0);
    EXPECT_EQ(RechargeFromAfterChange(4, {5, std::nullopt}, kRule, kT0 + seconds{100}), kT0 + seconds{100});
    EXPECT_EQ(RechargeFromAfterChange(5, {4, kT0}, kRule, kT0 + seconds{100}), std::nullopt);
    EXPECT_EQ(RechargeFromAfterChange(8, {4, kT0}, kRule, kT0 + seconds{100}), std::nullopt);
}

using LivesRechargeTest = BackendTest;

// Reads the inventory afresh at each call, so the figures follow the clock. The currency must have
// a recharge entry, since at() throws without one.
RechargeInfo LivesRecharge(GameBackendCore& core, const std::string& playerId) {
    return core.GetInventory(playerId).Value().recharges.at("LV");
}

TEST_F(LivesRechargeTest, LivesRechargeOnReadUpToTheMaximum) {
    const std::string playerId = PlayerOf(*core_);
    ASSERT_EQ(core_->SubtractCurrency(playerId, "LV", 3).Value().balance, 2);
    // The interval began with the subtract, which took the balance from the full 5 to 2, so the
    // first life is due 300 s after kStart.
    EXPECT_EQ(LivesRecharge(*core_, playerId), (RechargeInfo{5, kStart + seconds{300}, 300}));

    clock_->Advance(seconds{299});
    EXPECT_EQ(Balance(*core_, playerId, "LV"), 2);
    // One second before the interval ends the balance is still 2; the next advance completes it.
    EXPECT_EQ(LivesRecharge(*core_, playerId).secondsToRecharge, 1);

    clock_->Advance(seconds{1});
    EXPECT_EQ(Balance(*core_, playerId, "LV"), 3);
    // The second interval runs from the end of the first, so it ends at 600 s.
    EXPECT_EQ(LivesRecharge(*core_, playerId), (RechargeInfo{5, kStart + seconds{600}, 300}));

    clock_->Advance(seconds{10'000});
    EXPECT_EQ(Balance(*core_, playerId, "LV"), 5);
    // A full balance keeps its recharge entry, with no next time and 0 seconds to wait.
    EXPECT_EQ(LivesRecharge(*core_, playerId), (RechargeInfo{5, std::nullopt, 0}));
    // The login reply reports the same figures.
    EXPECT_EQ(core_->LoginWithCustomId("device-1", false).Value().inventory.balances.at("LV"), 5);
}

TEST_F(LivesRechargeTest, ChangesApplyToTheRechargedBalanceAndKeepTheRunningInterval) {
    const std::string playerId = PlayerOf(*core_);
    ASSERT_EQ(core_->SubtractCurrency(playerId, "LV", 1).Value().balance, 4);
    clock_->Advance(seconds{200});
    // At 200 s no interval is over, so the 3 are taken from 4. The balance was already below the
    // maximum, and the interval begun at kStart runs on.
    ASSERT_EQ(core_->SubtractCurrency(playerId, "LV", 3).Value().balance, 1);
    // The interval that began with the first subtract ends at 300 s, not 300 s after the second.
    clock_->Advance(seconds{100});
    EXPECT_EQ(Balance(*core_, playerId, "LV"), 2);

    // Two more intervals have recharged two lives, which a subtract may spend.
    clock_->Advance(seconds{600});
    // At 900 s the balance has grown from 2 to 4. Were the subtract checked against the stored
    // figure and not the recharged one, 4 could not be taken.
    ASSERT_EQ(core_->SubtractCurrency(playerId, "LV", 4).Value().balance, 0);
    // The last finished interval ended at 900 s, so the next life is due at 1200 s although the
    // balance has just changed.
    EXPECT_EQ(LivesRecharge(*core_, playerId), (RechargeInfo{5, kStart + seconds{1200}, 300}));
}

TEST_F(LivesRechargeTest, GrantedLivesMayGoPastTheMaximumAndDoNotRecharge) {
    const std::string playerId = PlayerOf(*core_);
    ASSERT_EQ(core_->AddCurrency(playerId, "LV", 3).Value().balance, 8);
    clock_->Advance(seconds{3'000});
    EXPECT_EQ(Balance(*core_, playerId, "LV"), 8);
    // 7 is still above the maximum of 5, so this subtract starts no interval.
    ASSERT_EQ(core_->SubtractCurrency(playerId, "LV", 1).Value().balance, 7);
    EXPECT_EQ(LivesRecharge(*core_, playerId), (RechargeInfo{5, std::nullopt, 0}));
}

TEST_F(LivesRechargeTest, AStoredIntervalOfNoLengthReadsAsNoRecharge) {
    // The bad value is written into the SQLite file by hand; the arithmetic that reads it is the same
    // on every store.
    if (TestingOnPostgres()) GTEST_SKIP() << "edits the SQLite file by hand";
    const std::string playerId = PlayerOf(*core_);
    ASSERT_EQ(core_->SubtractCurrency(playerId, "LV", 3).Value().balance, 2);
    {
        // A second connection to the file that core_ has open. The inner scope closes it before
        // the core is used again.
        SqliteStore store(DatabaseFile(), std::chrono::milliseconds{1000});
        // Only a hand edit past the table's own check can store it.
        store.Database().ExecuteScript(
            "PRAGMA ignore_check_constraints = ON;"
            "UPDATE currencies SET recharge_interval_seconds = 0 WHERE code = 'LV'");
    }
    clock_->Advance(seconds{10'000});
    const auto login = core_->LoginWithCustomId("device-1", false);
    ASSERT_TRUE(login) << login.GetError().message;
    EXPECT_EQ(login.Value().inventory.balances.at("LV"), 2);
    // The currency stays in the balances but is reported as one that does not recharge, unlike a
    // full balance, which keeps its entry.
    EXPECT_FALSE(login.Value().inventory.recharges.contains("LV"));
    EXPECT_EQ(core_->AddCurrency(playerId, "LV", 1).Value().balance, 3);
}

TEST_F(LivesRechargeTest, AStoredStartAtEitherEndOfTimeGivesASaneBalance) {
    // The bad value is written into the SQLite file by hand; the arithmetic that reads it is the same
    // on every store.
    if (TestingOnPostgres()) GTEST_SKIP() << "edits the SQLite file by hand";
    const std::string playerId = PlayerOf(*core_);
    ASSERT_EQ(core_->SubtractCurrency(playerId, "LV", 3).Value().balance, 2);
    // The largest start lies in the future, so it counts as starting now and the balance stays 2.
    // The other lies so far back that every missing life has come in, which gives 5.
    const struct {
        const char* from;
        std::int64_t lives;
    } cases[] = {{"9223372036854775807", 2}, {"-9223372036854775807", 5}};
    for (const auto& c : cases) {
        {
            SqliteStore store(DatabaseFile(), std::chrono::milliseconds{1000});
            // Sets the balance back to 2 as well, so the second case does not depend on what the
            // first one left behind.
            store.Database().ExecuteScript((std::string("UPDATE balances SET balance = 2, recharge_from = ") +
                                            c.from + " WHERE code = 'LV'")
                                               .c_str());
        }
        const auto inventory = core_->GetInventory(playerId);
        ASSERT_TRUE(inventory) << inventory.GetError().message;
        EXPECT_EQ(inventory.Value().balances.at("LV"), c.lives) << c.from;
        EXPECT_GE(inventory.Value().recharges.at("LV").secondsToRecharge, 0) << c.from;
    }
}

}  // namespace
}  // namespace backend::testing
