#include <gtest/gtest.h>

#include <cstdint>
#include <latch>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend_fixture.h"

namespace backend::testing {
namespace {

using CurrencyTest = BackendTest;

TEST_F(CurrencyTest, AddAndSubtractReplyWithTheNewBalance) {
    const std::string playerId = PlayerOf(*core_);
    auto added = core_->AddCurrency(playerId, "CO", 15);
    ASSERT_TRUE(added) << added.GetError().message;
    EXPECT_EQ(added.Value().code, "CO");
    EXPECT_EQ(added.Value().balance, 15);

    auto subtracted = core_->SubtractCurrency(playerId, "CO", 15);
    ASSERT_TRUE(subtracted) << subtracted.GetError().message;
    EXPECT_EQ(subtracted.Value().balance, 0);
    EXPECT_EQ(Balance(*core_, playerId, "CO"), 0);
    // Coins never recharge, whatever their balance.
    clock_->Advance(std::chrono::hours{24});
    EXPECT_EQ(Balance(*core_, playerId, "CO"), 0);
    EXPECT_FALSE(core_->GetInventory(playerId).Value().recharges.contains("CO"));
}

TEST_F(CurrencyTest, ASubtractBelowZeroIsRefusedAndChangesNothing) {
    const std::string playerId = PlayerOf(*core_);
    ASSERT_TRUE(core_->AddCurrency(playerId, "CO", 10));

    auto subtracted = core_->SubtractCurrency(playerId, "CO", 11);
    ASSERT_FALSE(subtracted);
    EXPECT_EQ(subtracted.GetError().code, ErrorCode::InsufficientFunds);
    EXPECT_EQ(subtracted.GetError().message,
              "Insufficient funds: the CO balance is 10, which cannot pay 11.");
    EXPECT_EQ(Balance(*core_, playerId, "CO"), 10);
    // Lives are full, so no recharge runs; a refused subtract must not start one either.
    EXPECT_EQ(core_->SubtractCurrency(playerId, "LV", 6).GetError().code, ErrorCode::InsufficientFunds);
    EXPECT_EQ(core_->GetInventory(playerId).Value().recharges.at("LV"), (RechargeInfo{5, std::nullopt, 0}));
}

TEST_F(CurrencyTest, AmountsMustBePositiveAndWithinTheBound) {
    const std::string playerId = PlayerOf(*core_);
    ASSERT_TRUE(core_->AddCurrency(playerId, "CO", 1'000'000));
    for (const std::int64_t amount :
         {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1'000'001},
          std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        for (const bool subtract : {false, true}) {
            auto change = subtract ? core_->SubtractCurrency(playerId, "CO", amount)
                                   : core_->AddCurrency(playerId, "CO", amount);
            ASSERT_FALSE(change) << amount;
            EXPECT_EQ(change.GetError().code, ErrorCode::InvalidAmount) << amount;
        }
    }
    EXPECT_EQ(core_->AddCurrency(playerId, "CO", 0).GetError().message,
              "The amount 0 is not valid: it must be between 1 and 1000000.");
    EXPECT_EQ(Balance(*core_, playerId, "CO"), 1'000'000);
}

TEST_F(CurrencyTest, NoBalanceRisesPastTheLargestBalance) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    BackendLimits limits;
    limits.maxAmount = kMax;
    auto core = OpenCore(limits);
    const std::string playerId = PlayerOf(*core);
    ASSERT_TRUE(core->AddCurrency(playerId, "CO", kMax - 1));

    auto overflow = core->AddCurrency(playerId, "CO", 2);
    ASSERT_FALSE(overflow);
    EXPECT_EQ(overflow.GetError().code, ErrorCode::BalanceLimitExceeded);
    EXPECT_EQ(overflow.GetError().message,
              "The CO balance of 2147483646 cannot rise by 2: the largest balance is 2147483647.");
    EXPECT_EQ(core->AddCurrency(playerId, "CO", kMax).GetError().code, ErrorCode::BalanceLimitExceeded);
    EXPECT_EQ(Balance(*core, playerId, "CO"), kMax - 1);
    EXPECT_EQ(core->AddCurrency(playerId, "CO", 1).Value().balance, kMax);
}

TEST_F(CurrencyTest, CodesTheTitleDoesNotDefineAreRefused) {
    const std::string playerId = PlayerOf(*core_);
    for (const std::string code : {"XX", "lv", "", "LV'; DROP TABLE balances; --"}) {
        auto change = core_->AddCurrency(playerId, code, 1);
        ASSERT_FALSE(change) << code;
        EXPECT_EQ(change.GetError().code, ErrorCode::UnknownCurrency) << code;
    }
    EXPECT_EQ(core_->SubtractCurrency(playerId, "XX", 1).GetError().message,
              "The title has no currency \"XX\".");
    EXPECT_EQ(Balance(*core_, playerId, "LV"), 5);
}

// Every add is applied to the balance of the moment, so none is lost to another in flight.
TEST_F(CurrencyTest, SixteenThreadsAddingOneCoinAThousandTimesLeaveSixteenThousand) {
    const std::string playerId = PlayerOf(*core_);
    constexpr int kThreads = 16;
    constexpr int kAdds = 1000;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kAdds; ++i) failures[t] += core_->AddCurrency(playerId, "CO", 1) ? 0 : 1;
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
    EXPECT_EQ(Balance(*core_, playerId, "CO"), kThreads * kAdds);
}

// The same across connections: the store's locking (SQLite's write lock, PostgreSQL's serializable
// transactions), not the core's mutex, keeps the adds apart.
TEST_F(CurrencyTest, AddsThroughSeveralConnectionsLoseNone) {
    const std::string playerId = PlayerOf(*core_);
    constexpr int kThreads = 4;
    constexpr int kAdds = 100;
    std::vector<std::unique_ptr<GameBackendCore>> cores;
    cores.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) cores.push_back(OpenCore());
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kAdds; ++i) failures[t] += cores[t]->AddCurrency(playerId, "CO", 1) ? 0 : 1;
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "connection " << t;
    EXPECT_EQ(Balance(*core_, playerId, "CO"), kThreads * kAdds);
}

// A change whose reply was lost is sent again with its id, possibly while the first is still running on
// another server: of all the copies exactly one is applied, and every copy gets its reply.
TEST_F(CurrencyTest, CopiesOfOneTransactionRacingThroughSeveralConnectionsPayOnce) {
    const std::string playerId = PlayerOf(*core_);
    constexpr int kCopies = 8;
    std::vector<std::unique_ptr<GameBackendCore>> cores;
    cores.reserve(kCopies);
    for (int i = 0; i < kCopies; ++i) cores.push_back(OpenCore());
    for (std::int64_t round = 1; round <= 5; ++round) {
        const std::string id = "win-" + std::to_string(round);
        std::vector<Result<CurrencyChange>> replies(kCopies, Error{ErrorCode::StorageFailure, "not run"});
        std::latch start(kCopies);
        std::vector<std::thread> threads;
        threads.reserve(kCopies);
        for (int i = 0; i < kCopies; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                replies[i] = cores[i]->AddCurrency(playerId, "CO", 10, id);
            });
        }
        for (auto& thread : threads) thread.join();
        for (const auto& reply : replies) {
            ASSERT_TRUE(reply) << reply.GetError().message;
            EXPECT_EQ(reply.Value(), (CurrencyChange{"CO", 10 * round, 10})) << id;
        }
    }
    EXPECT_EQ(Balance(*core_, playerId, "CO"), 50);

    auto badId = core_->AddCurrency(playerId, "CO", 1, "no spaces");
    ASSERT_FALSE(badId);
    EXPECT_EQ(badId.GetError().code, ErrorCode::InvalidTransactionId);
    EXPECT_EQ(
        badId.GetError().message,
        "The transaction id \"no spaces\" is not valid: it must be 1 to 64 of the characters A-Z, a-z, 0-9, "
        "'_', '.' and '-'.");
}

}  // namespace
}  // namespace backend::testing
