/*
 * Follows the coins of a won play into two places: the player in memory, raised at once, and the
 * backend's balance, raised when the request is answered. The tests compare both after a payout,
 * and again when the backend cannot be reached.
 */
#include "services/rewards.h"

#include <gtest/gtest.h>

#include "backend_service_test.h"
#include "src/play/finished_play.h"

namespace {

class WinCoinsTest : public BackendServiceTest {
protected:
    WinCoinsTest() { LogIn(); }

    int BackendCoins() {
        const auto inventory = Wait(backend->GetInventory());
        // -1 stands for an inventory that could not be fetched, so a failed request is not
        // mistaken for a balance of 0.
        return inventory.Value() ? *inventory.Value()->balances.Find("CO") : -1;
    }

    Player player;
};

TEST_F(WinCoinsTest, CoinsRiseInMemoryAtOnceAndOnTheBackendWhenItAnswers) {
    const FinishedPlay play(LevelID::Level004, true, 0, 3);
    ASSERT_TRUE(rewards::WinPaysCoins(play.level.play));
    // Memory starts at 100 while the backend's balance starts at 0, so the two totals, 115 and 15,
    // show whether one overwrote the other.
    player.coins.SetValue(100);
    // The payout is held, not waited for, so that the next check runs before the scene advances
    // and a reply can arrive.
    Awaited<void> paid(rewards::PayWinCoins(player, play.level.play));
    EXPECT_EQ(player.coins.value, 115) << "3 coin pieces of 5 coins, before any reply";
    ASSERT_TRUE(AdvanceUntilSettled(scene, paid));
    EXPECT_TRUE(paid.Resolved()) << paid.Error().value_or("");
    EXPECT_EQ(player.coins.value, 115) << "the backend's balance of 15 is not copied back";
    EXPECT_EQ(BackendCoins(), 15);
}

TEST_F(WinCoinsTest, APlayWithoutCoinPiecesPaysNothing) {
    const FinishedPlay play(LevelID::Level004, true, 3, 0);
    EXPECT_FALSE(rewards::WinPaysCoins(play.level.play));
}

TEST_F(WinCoinsTest, AFailedPayoutRejectsWithTheBackendsMessageAndKeepsTheCoinsInMemory) {
    const FinishedPlay play(LevelID::Level004, true, 0, 2);
    backend->SetReachable(false);
    EXPECT_EQ(Wait(rewards::PayWinCoins(player, play.level.play)).Error(),
              EmbeddedGameBackend::UnreachableMessage);
    EXPECT_EQ(player.coins.value, 10);
    // The backend must be reachable again before its balance is read, or BackendCoins would give
    // -1.
    backend->SetReachable(true);
    EXPECT_EQ(BackendCoins(), 0);
}

}  // namespace
