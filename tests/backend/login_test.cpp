#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend_fixture.h"

namespace backend::testing {
namespace {

using LoginTest = BackendTest;

TEST_F(LoginTest, FirstLoginCreatesTheAccountWithTheTitleStartingBalancesAndData) {
    auto login = core_->LoginWithCustomId("device-1", true);
    ASSERT_TRUE(login) << login.GetError().message;
    const LoginReply& reply = login.Value();

    EXPECT_TRUE(reply.newlyCreated);
    EXPECT_EQ(reply.playerId.size(), 16u);
    EXPECT_TRUE(reply.playerData.empty());
    EXPECT_EQ(reply.inventory.balances, (std::map<std::string, std::int64_t>{{"CO", 0}, {"LV", 5}}));
    // Lives start full: a maximum to report, nothing to wait for. Coins never recharge.
    EXPECT_EQ(reply.inventory.recharges, (std::map<std::string, RechargeInfo>{{"LV", {5, std::nullopt, 0}}}));
    EXPECT_EQ(reply.titleData, (TitleDataMap{{"Motd", "\"Welcome back\""}}));
}

TEST_F(LoginTest, LaterLoginsFindTheSameAccountWithItsData) {
    const std::string playerId = PlayerOf(*core_);
    ASSERT_TRUE(core_->UpdatePlayerData(playerId, {{"UserData", "{\"sessionCount\":1}"}}));
    ASSERT_TRUE(core_->AddCurrency(playerId, "CO", 15));

    auto login = core_->LoginWithCustomId("device-1", true);
    ASSERT_TRUE(login) << login.GetError().message;
    EXPECT_FALSE(login.Value().newlyCreated);
    EXPECT_EQ(login.Value().playerId, playerId);
    EXPECT_EQ(login.Value().playerData, (PlayerDataMap{{"UserData", {"{\"sessionCount\":1}", 1, kStart}}}));
    EXPECT_EQ(login.Value().inventory.balances.at("CO"), 15);

    EXPECT_NE(PlayerOf(*core_, "device-2"), playerId);
}

TEST_F(LoginTest, LoginWithoutCreateFindsNoAccountAndMakesNone) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto login = core_->LoginWithCustomId("device-1", false);
        ASSERT_FALSE(login);
        EXPECT_EQ(login.GetError().code, ErrorCode::AccountNotFound);
        EXPECT_EQ(login.GetError().message, "No account is registered for the custom id \"device-1\".");
    }
    const std::string playerId = PlayerOf(*core_);
    auto login = core_->LoginWithCustomId("device-1", false);
    ASSERT_TRUE(login);
    EXPECT_EQ(login.Value().playerId, playerId);
}

// A device that lost its identifier looks for the account that played last on its own store.
TEST_F(LoginTest, TheLatestCustomIdIsOfTheAccountThatSavedLast) {
    auto none = core_->LatestCustomId();
    ASSERT_TRUE(none) << none.GetError().message;
    EXPECT_EQ(none.Value(), std::nullopt) << "a store without accounts";

    const std::string first = PlayerOf(*core_, "device-1");
    clock_->Advance(std::chrono::minutes{1});
    PlayerOf(*core_, "device-2");
    EXPECT_EQ(core_->LatestCustomId().Value(), "device-2") << "of accounts that never saved, the newest";

    clock_->Advance(std::chrono::minutes{1});
    ASSERT_TRUE(core_->UpdatePlayerData(first, {{"UserData", "{\"sessionCount\":2}"}}));
    EXPECT_EQ(core_->LatestCustomId().Value(), "device-1") << "a save outweighs a newer empty account";
}

TEST_F(LoginTest, CustomIdsMustBeShortPrintableAndNotEmpty) {
    EXPECT_TRUE(core_->LoginWithCustomId(std::string(128, 'a'), true));
    for (const std::string& customId :
         {std::string(), std::string(129, 'a'), std::string("dev\nice"), std::string("dev\0ice", 7)}) {
        auto login = core_->LoginWithCustomId(customId, true);
        ASSERT_FALSE(login) << customId;
        EXPECT_EQ(login.GetError().code, ErrorCode::InvalidCustomId);
    }
    EXPECT_EQ(core_->LoginWithCustomId("", true).GetError().message,
              "The custom id \"\" is not valid: it must be 1 to 128 bytes long, without control characters.");
}

// Two first logins from one device (a retry while the first is still under way) must not give the
// device two accounts, whether they meet in one core or in two connections to the file.
class RacingLoginTest : public BackendTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RacingLoginTest, RacingFirstLoginsGiveOneAccount) {
    const bool corePerThread = GetParam();
    constexpr int kThreads = 8;
    std::vector<std::unique_ptr<GameBackendCore>> cores;
    for (int i = 0; corePerThread && i < kThreads; ++i) cores.push_back(OpenCore());

    for (int round = 0; round < 10; ++round) {
        const std::string customId = "racer-" + std::to_string(round);
        std::vector<Result<LoginReply>> replies(kThreads, Error{ErrorCode::StorageFailure, "not run"});
        std::latch start(kThreads);
        std::vector<std::thread> threads;
        threads.reserve(kThreads);
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, i] {
                GameBackendCore& core = corePerThread ? *cores[i] : *core_;
                start.arrive_and_wait();
                replies[i] = core.LoginWithCustomId(customId, true);
            });
        }
        for (auto& thread : threads) thread.join();

        std::set<std::string> playerIds;
        int created = 0;
        for (const auto& reply : replies) {
            ASSERT_TRUE(reply) << reply.GetError().message;
            playerIds.insert(reply.Value().playerId);
            created += reply.Value().newlyCreated ? 1 : 0;
        }
        EXPECT_EQ(playerIds.size(), 1u) << customId;
        EXPECT_EQ(created, 1) << customId;
    }
}

INSTANTIATE_TEST_SUITE_P(SharedCoreOrCorePerThread, RacingLoginTest, ::testing::Bool());

}  // namespace
}  // namespace backend::testing
