#include "platform/embedded_game_backend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/data_directory.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "platform/main_thread_queue.h"
#include "platform/main_thread_queue_pump.h"
#include "platform/storage_notices.h"
#include "support/awaited.h"
#include "support/scoped_assets.h"
#include "temporary_data_directory.h"

namespace {

class EmbeddedGameBackendTest : public ::testing::Test {
protected:
    EmbeddedGameBackendTest() {
        MainThreadQueue::Main().Drain();
        scene.Service<MainThreadQueuePump>();
    }

    template <typename T>
    Awaited<T> Wait(const Promise<T>& promise) {
        Awaited<T> awaited(promise);
        EXPECT_TRUE(AdvanceUntilSettled(scene, awaited)) << "no reply within thirty seconds";
        return awaited;
    }

    BackendLoginReply LogIn(EmbeddedGameBackend& on, const std::string& device = "device-1") {
        Awaited<BackendLoginReply> login =
            Wait(on.LoginWithCustomId({.customId = device, .createAccount = true}));
        EXPECT_TRUE(login.Resolved()) << login.Error().value_or("");
        return login.Value().value_or(BackendLoginReply{});
    }

    TemporaryDataDirectory directory;
    engine::Scene scene;
};

TEST_F(EmbeddedGameBackendTest, AFirstLoginMakesTheStoreInTheDataDirectoryFromTheGamesOwnTitle) {
    EmbeddedGameBackend backend;
    const BackendLoginReply reply = LogIn(backend);
    EXPECT_TRUE(std::filesystem::exists(directory.Path() / "backend.sqlite3"));
    EXPECT_TRUE(reply.newlyCreated);
    EXPECT_FALSE(reply.playerId.empty());
    EXPECT_TRUE(reply.playerData.Empty());
    EXPECT_EQ(reply.inventory.balances, (engine::OrderedMap<int>{{"CO", 0}, {"LV", 5}}));
    const BackendCurrencyRecharge* lives = reply.inventory.recharges.Find("LV");
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->rechargeMax, 5);
    EXPECT_FALSE(lives->rechargeTime) << "a full balance has no next recharge";
    EXPECT_FALSE(reply.inventory.recharges.Contains("CO"));
    EXPECT_TRUE(reply.titleData.Contains("PublisherDataV2"));
}

TEST_F(EmbeddedGameBackendTest, AReplyArrivesOnALaterFrameEvenWhenTheBackendAnswersWithinTheCallersFrame) {
    EmbeddedGameBackend backend;
    LogIn(backend);
    std::int64_t requestFrame = -1;
    std::optional<Awaited<engine::OrderedMap<std::string>>> titleData;
    // Asked from a callback that the pump runs, which then waits long enough for the worker to answer
    // while the same drain is still going on.
    MainThreadQueue::Main().Post([&] {
        requestFrame = scene.Clock().frameCount;
        titleData.emplace(backend.GetTitleData({"PublisherDataV2"}));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    ASSERT_TRUE(AdvanceUntil(scene, [&] { return titleData && titleData->Settled(); }));
    EXPECT_TRUE(titleData->Resolved());
    EXPECT_GT(titleData->Frame(), requestFrame);
}

TEST_F(EmbeddedGameBackendTest, CallsForThePlayerBeforeALoginAreRejected) {
    EmbeddedGameBackend backend;
    EXPECT_EQ(Wait(backend.GetPlayerData({})).Error(), EmbeddedGameBackend::NotLoggedInMessage);
    EXPECT_EQ(Wait(backend.UpdatePlayerData({{"UserData", "{}"}})).Error(),
              EmbeddedGameBackend::NotLoggedInMessage);
    EXPECT_EQ(Wait(backend.GetInventory()).Error(), EmbeddedGameBackend::NotLoggedInMessage);
    EXPECT_EQ(Wait(backend.AddVirtualCurrency("CO", 1, {})).Error(), EmbeddedGameBackend::NotLoggedInMessage);
    EXPECT_TRUE(Wait(backend.GetTitleData({})).Resolved()) << "the title's data is the same for everyone";
}

TEST_F(EmbeddedGameBackendTest, TheCoresMessageBecomesTheRejection) {
    EmbeddedGameBackend backend;
    LogIn(backend);
    EXPECT_EQ(Wait(backend.SubtractVirtualCurrency("CO", 1, {})).Error(),
              "Insufficient funds: the CO balance is 0, which cannot pay 1.");
    EXPECT_EQ(Wait(backend.AddVirtualCurrency("XP", 1, {})).Error(), "The title has no currency \"XP\".");
    EXPECT_EQ(Wait(backend.AddVirtualCurrency("CO", 0, {})).Error(),
              "The amount 0 is not valid: it must be between 1 and 1000000.");
    const auto added = Wait(backend.AddVirtualCurrency("CO", 15, {}));
    ASSERT_TRUE(added.Resolved());
    EXPECT_EQ(added.Value()->currencyCode, "CO");
    EXPECT_EQ(added.Value()->balance, 15);
}

TEST_F(EmbeddedGameBackendTest, AChangeSentAgainWithItsTransactionIdIsAnsweredAndNotAppliedAgain) {
    EmbeddedGameBackend backend;
    LogIn(backend);
    EXPECT_EQ(Wait(backend.AddVirtualCurrency("CO", 15, "payout-1")).Value()->balance, 15);
    EXPECT_EQ(Wait(backend.AddVirtualCurrency("CO", 15, "payout-1")).Value()->balance, 15);
    EXPECT_EQ(Wait(backend.AddVirtualCurrency("CO", 15, "payout-2")).Value()->balance, 30);
    // The id of one change never passes for another: refused, and the balance stays.
    EXPECT_EQ(
        Wait(backend.AddVirtualCurrency("CO", 99, "payout-1")).Error(),
        "The game backend refused the change: its transaction id payout-1 was used before for a change of "
        "15 CO, not 99.");
    EXPECT_EQ(
        Wait(backend.SubtractVirtualCurrency("CO", 15, "payout-2")).Error(),
        "The game backend refused the change: its transaction id payout-2 was used before for a change of "
        "15 CO, not -15.");
    EXPECT_EQ(*Wait(backend.GetInventory()).Value()->balances.Find("CO"), 30);
}

// The store on a device holds its player's game: an identifier it does not know never starts an empty one
// over it.
TEST_F(EmbeddedGameBackendTest, ADeviceTheStoreHasNoAccountForGoesOnWithTheStoresLatestAccount) {
    std::string player;
    {
        EmbeddedGameBackend backend;
        player = LogIn(backend, "device-1").playerId;
        ASSERT_TRUE(Wait(backend.AddVirtualCurrency("CO", 40, "")).Resolved());
    }
    EmbeddedGameBackend backend;
    engine::LogCapture log;
    EXPECT_TRUE(
        Wait(backend.LoginWithCustomId({.customId = "device-2", .createAccount = false})).Error().has_value())
        << "a login that may not make an account is told there is none";
    const BackendLoginReply again = LogIn(backend, "device-2");
    EXPECT_EQ(again.playerId, player);
    EXPECT_FALSE(again.newlyCreated);
    EXPECT_EQ(*again.inventory.balances.Find("CO"), 40);
    EXPECT_EQ(
        log.Messages(engine::LogLevel::Warning),
        std::vector<std::string>{"The store has no account for the device device-2; the game goes on with "
                                 "its latest account, of device-1."});
}

TEST_F(EmbeddedGameBackendTest, AStoredBalanceBeyondWhatTheGameCanShowIsLoggedNotHidden) {
    {
        EmbeddedGameBackend backend;
        (void)LogIn(backend);
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((directory.Path() / "backend.sqlite3").c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, "UPDATE balances SET balance = 9999999999 WHERE code = 'CO'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);
    EmbeddedGameBackend backend;
    engine::LogCapture log;
    EXPECT_EQ(*LogIn(backend).inventory.balances.Find("CO"), 2147483647);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"The store's CO balance of 9999999999 is beyond what the game can "
                                       "show; it shows as 2147483647."});
}

// Damage that SQLite meets only when it reads there is found when the store opens: the player hears of a
// fresh start, never of a lost connection that "Try again" cannot mend.
TEST_F(EmbeddedGameBackendTest, AStoreDamagedWhereOnlyAReadWouldMeetItIsMovedAsideAtTheStart) {
    const std::filesystem::path file = directory.Path() / "backend.sqlite3";
    struct Case {
        std::string name;
        std::function<void()> damage;
        std::string reason;
    };
    const auto execute = [&](const char* sql) {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(database);
    };
    const Case cases[] = {
        {"a dropped table", [&] { execute("DROP TABLE player_data"); }, "has lost its table player_data"},
        {"a garbage page",
         [&] {
             execute("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE");
             std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
             const auto size = static_cast<std::streamoff>(std::filesystem::file_size(file));
             bytes.seekp(size / 2);
             bytes << std::string(static_cast<std::size_t>(size / 4), '\x55');
         },
         "database disk image is malformed"},
    };
    for (const Case& test : cases) {
        std::filesystem::remove_all(directory.Path());
        {
            EmbeddedGameBackend backend;
            (void)LogIn(backend);
            ASSERT_TRUE(Wait(backend.UpdatePlayerData({{"UserData", std::string(20000, 'u')}})).Resolved());
        }
        test.damage();
        StorageNotices::Take();
        engine::LogCapture log;
        EmbeddedGameBackend backend;
        const BackendLoginReply fresh = LogIn(backend);
        EXPECT_TRUE(fresh.newlyCreated) << test.name;
        const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << test.name;
        EXPECT_NE(errors[0].find(test.reason), std::string::npos) << errors[0];
        const std::vector<StorageNotice> notices = StorageNotices::Take();
        ASSERT_EQ(notices.size(), 1u) << test.name;
        EXPECT_EQ(notices[0].title, "Fresh Start") << test.name;
        std::size_t aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(directory.Path()))
            aside += entry.path().filename().string().rfind("backend.2", 0) == 0 ? 1 : 0;
        EXPECT_EQ(aside, 1u) << "the damaged store is kept: " << test.name;
    }
}

TEST_F(EmbeddedGameBackendTest, BalancesGoneOrNotNumbersAreRepairedWithAWarningAndTheRecordsStay) {
    {
        EmbeddedGameBackend backend;
        (void)LogIn(backend);
        ASSERT_TRUE(Wait(backend.UpdatePlayerData({{"UserData", "u"}})).Resolved());
        ASSERT_TRUE(Wait(backend.AddVirtualCurrency("CO", 40, "")).Resolved());
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((directory.Path() / "backend.sqlite3").c_str(), &database), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(database, "DELETE FROM balances WHERE code = 'LV'; UPDATE balances SET balance = 'lots'",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(database);
    engine::LogCapture log;
    EmbeddedGameBackend backend;
    const BackendLoginReply again = LogIn(backend);
    EXPECT_EQ(again.inventory.balances, (engine::OrderedMap<int>{{"CO", 0}, {"LV", 5}}));
    ASSERT_NE(again.playerData.Find("UserData"), nullptr) << "the records are the player's still";
    const std::string store = (directory.Path() / "backend.sqlite3").string();
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"The game's store was repaired: a CO balance of \"lots\" in " +
                                            store + " is not a whole number and is set to 0.",
                                        "The game's store was repaired: balances gone from " + store +
                                            " (1 of them) are opened again at their opening amounts."}));
}

TEST_F(EmbeddedGameBackendTest, PlayerDataComesBackInTheOrderTheKeysWereAskedFor) {
    EmbeddedGameBackend backend;
    LogIn(backend);
    ASSERT_TRUE(Wait(backend.UpdatePlayerData({{"A", "1"}, {"B", "2"}, {"C", "3"}})).Resolved());
    const auto data = Wait(backend.GetPlayerData({"C", "missing", "A"}));
    ASSERT_TRUE(data.Resolved());
    std::vector<std::string> keys;
    for (const auto& [key, record] : *data.Value()) keys.push_back(key + "=" + record.value);
    EXPECT_EQ(keys, (std::vector<std::string>{"C=3", "A=1"}));
}

TEST_F(EmbeddedGameBackendTest, WhileUnreachableEveryCallFailsAndAfterwardsTheStoreIsAsItWas) {
    EmbeddedGameBackend backend;
    const std::string playerId = LogIn(backend).playerId;
    backend.SetReachable(false);
    EXPECT_EQ(Wait(backend.LoginWithCustomId({.customId = "device-1"})).Error(),
              EmbeddedGameBackend::UnreachableMessage);
    EXPECT_EQ(Wait(backend.AddVirtualCurrency("CO", 5, {})).Error(), EmbeddedGameBackend::UnreachableMessage);
    EXPECT_EQ(Wait(backend.GetTitleData({})).Error(), EmbeddedGameBackend::UnreachableMessage);
    backend.SetReachable(true);
    const BackendLoginReply again = LogIn(backend);
    EXPECT_EQ(again.playerId, playerId);
    EXPECT_FALSE(again.newlyCreated);
    EXPECT_EQ(*again.inventory.balances.Find("CO"), 0) << "nothing of the failed calls reached the store";
}

TEST_F(EmbeddedGameBackendTest, WritesAskedForBeforeTheBackendEndsAreKeptForTheNextStart) {
    std::string playerId;
    {
        EmbeddedGameBackend backend;
        playerId = LogIn(backend).playerId;
        (void)backend.UpdatePlayerData({{"SettingsData", R"({"language":"English"})"}});
        (void)backend.AddVirtualCurrency("CO", 7, {});
    }
    MainThreadQueue::Main().Drain();
    EmbeddedGameBackend restarted;
    const BackendLoginReply reply = LogIn(restarted);
    EXPECT_EQ(reply.playerId, playerId);
    ASSERT_TRUE(reply.playerData.Contains("SettingsData"));
    EXPECT_EQ(reply.playerData.Find("SettingsData")->value, R"({"language":"English"})");
    EXPECT_EQ(*reply.inventory.balances.Find("CO"), 7);
}

TEST_F(EmbeddedGameBackendTest, AFaultySeedFailsTheCallWithItsReasonAndTheNextCallTriesAgain) {
    ScopedAssets assets;
    StorageNotices::Take();
    assets.Write("Backend/currencies.json", R"({"currencies":[{"code":"LV","intialBalance":5}]})");
    EmbeddedGameBackend backend;
    const auto refused = Wait(backend.LoginWithCustomId({.customId = "device-1"}));
    ASSERT_TRUE(refused.Error());
    EXPECT_NE(refused.Error()->find("currencies.json: currencies[0]: unknown field \"intialBalance\""),
              std::string::npos)
        << *refused.Error();
    const std::vector<StorageNotice> notices = StorageNotices::Take();
    ASSERT_EQ(notices.size(), 1u) << "the start names the game's files, not the network";
    EXPECT_EQ(notices[0].title, "Damaged Game Files");
    EXPECT_EQ(notices[0].content,
              "The game's own files are damaged (" + *refused.Error() + "). Reinstall the game to play.");

    assets.Write("Backend/currencies.json", R"({"currencies":[{"code":"LV","initialBalance":2}]})");
    const BackendLoginReply reply = LogIn(backend);
    EXPECT_EQ(reply.inventory.balances, (engine::OrderedMap<int>{{"LV", 2}}));
}

}  // namespace
