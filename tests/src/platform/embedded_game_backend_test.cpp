#include "platform/embedded_game_backend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include "engine/assets/assets.h"
#include "engine/core/data_directory.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "platform/main_thread_queue.h"
#include "platform/main_thread_queue_pump.h"
#include "platform/storage_notices.h"
#include "services/publisher_data_service.h"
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

// Damage that SQLite meets only when it reads there is found when the store opens, and the player keeps
// whichever way keeps more: title data the game's files can give again is put back in place; a store whose
// own pages are damaged is kept aside, and a fresh one takes over the account and whatever else still reads.
// Never a lost connection that "Try again" cannot mend.
TEST_F(EmbeddedGameBackendTest, ADamagedStoreKeepsThePlayersAccountAndEveryRecordThatStillReads) {
    const std::filesystem::path file = directory.Path() / "backend.sqlite3";
    const auto execute = [&](const std::string& sql) {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(database);
    };
    // Every byte of the table's first page overwritten, in the file itself (its log emptied into it first).
    const auto garbage = [&](const std::string& table) {
        return [&, table] {
            execute("PRAGMA wal_checkpoint(TRUNCATE)");
            sqlite3* database = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
            sqlite3_stmt* query = nullptr;
            const std::string sql =
                "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                "WHERE name = '" +
                table + "'";
            ASSERT_EQ(sqlite3_prepare_v2(database, sql.c_str(), -1, &query, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_step(query), SQLITE_ROW) << table;
            const std::int64_t page = sqlite3_column_int64(query, 0);
            const std::int64_t size = sqlite3_column_int64(query, 1);
            sqlite3_finalize(query);
            sqlite3_close(database);
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekp((page - 1) * size);
            bytes << std::string(static_cast<std::size_t>(size), '\x55');
        };
    };
    const auto sql = [&](std::string text) { return [&, text] { execute(text); }; };
    std::string seeded;
    {
        std::ifstream in(engine::Assets::Root() / "Backend/TitleData/PublisherDataV2.json");
        seeded.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string falling =
        std::regex_replace(seeded, std::regex(R"("heatRange": \[2, 6\])"), R"("heatRange": [6, 2])");
    struct Case {
        std::string name;
        std::function<void()> damage;
        bool keepsAccount;
        std::vector<std::string> keptKeys;
        engine::OrderedMap<int> balances;
        // The fresh store's notice after "It is kept as <file>"; empty when the store is mended in place.
        std::string notice;
        std::string warning;
        // Whether the replies of changes sent with a transaction id went on with the account.
        bool keepsTransactions = true;
    };
    const std::vector<std::string> both{"ProgressionData", "UserData"};
    const engine::OrderedMap<int> kept{{"CO", 40}, {"LV", 5}};
    const engine::OrderedMap<int> opening{{"CO", 0}, {"LV", 5}};
    const std::string nothing = ", and the game starts on a fresh one.";
    const auto with = [](const std::string& what) {
        return ", and the game goes on with what could still be read of it: your account with " + what + ".";
    };
    const Case cases[] = {
        {"a garbage page of accounts", garbage("accounts"), false, {}, opening, nothing, ""},
        {"a garbage page of player_data",
         garbage("player_data"),
         true,
         {},
         kept,
         with("no saved records and 2 balances"),
         ""},
        {"a garbage page of balances", garbage("balances"), true, both, opening,
         with("2 saved records and no balances"), ""},
        {"a garbage page of currencies", garbage("currencies"), true, both, kept,
         with("2 saved records and 2 balances"), ""},
        {"a garbage page of title_data", garbage("title_data"), true, both, kept,
         with("2 saved records and 2 balances"), ""},
        {"a garbage page of currency_transactions", garbage("currency_transactions"), true, both, kept,
         with("2 saved records and 2 balances"), "", false},
        {"a dropped accounts table",
         sql("PRAGMA foreign_keys = OFF; DROP TABLE accounts"),
         false,
         {},
         opening,
         nothing,
         ""},
        {"a dropped player_data table",
         sql("DROP TABLE player_data"),
         true,
         {},
         kept,
         with("no saved records and 2 balances"),
         ""},
        {"a dropped balances table", sql("DROP TABLE balances"), true, both, opening,
         with("2 saved records and no balances"), ""},
        {"title data that is not JSON", sql("UPDATE title_data SET value = '{\"heatRange\": [2,'"), true,
         both, kept, "",
         "The game's title data PublisherDataV2 in " + file.string() +
             " cannot be used (The title data PublisherDataV2 cannot be read: parse error"},
        {"title data out of range", sql("UPDATE title_data SET value = '" + falling + "'"), true, both, kept,
         "", "heatRange falls from 6 to 2: the last level's rate must be at least the first's"},
        {"deleted balances", sql("DELETE FROM balances"), true, both, opening, "",
         "balances gone from " + file.string() + " (2 of them) are opened again"},
        {"a balance that is no number", sql("UPDATE balances SET balance = 'lots' WHERE code = 'CO'"), true,
         both, opening, "",
         "a CO balance of \"lots\" in " + file.string() + " is not a whole number and is set to 0"},
    };
    EmbeddedGameBackendSettings settings;
    settings.titleDataFault = PublisherDataService::TitleDataFault;
    for (const Case& test : cases) {
        std::filesystem::remove_all(directory.Path());
        std::string player;
        {
            EmbeddedGameBackend backend(settings);
            player = LogIn(backend).playerId;
            ASSERT_TRUE(Wait(backend.UpdatePlayerData({{"UserData", R"({"sessionCount":3})"},
                                                       {"ProgressionData", R"({"currentLevelID":4})"}}))
                            .Resolved());
            ASSERT_TRUE(Wait(backend.AddVirtualCurrency("CO", 40, "payout-1")).Resolved());
        }
        test.damage();
        std::string damaged;
        {
            std::ifstream in(file, std::ios::binary);
            damaged.assign(std::istreambuf_iterator<char>(in), {});
        }
        StorageNotices::Take();
        engine::LogCapture log;
        EmbeddedGameBackend backend(settings);
        const BackendLoginReply again = LogIn(backend);
        EXPECT_EQ(again.playerId == player, test.keepsAccount) << test.name;
        std::vector<std::string> keys;
        for (const auto& [key, record] : again.playerData) keys.push_back(key);
        EXPECT_EQ(keys, test.keptKeys) << test.name;
        EXPECT_EQ(again.inventory.balances, test.balances) << test.name;
        EXPECT_TRUE(again.titleData.Find("PublisherDataV2") &&
                    *again.titleData.Find("PublisherDataV2") != falling)
            << test.name;
        // A payout the damaged store had answered is not paid again while its reply is kept.
        ASSERT_TRUE(Wait(backend.AddVirtualCurrency("CO", 40, "payout-1")).Resolved()) << test.name;
        EXPECT_EQ(*Wait(backend.GetInventory()).Value()->balances.Find("CO"),
                  *test.balances.Find("CO") + (test.keepsAccount && test.keepsTransactions ? 0 : 40))
            << test.name;
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(directory.Path()))
            if (entry.path().filename().string().rfind("backend.2", 0) == 0) aside.push_back(entry.path());
        const std::vector<StorageNotice> notices = StorageNotices::Take();
        if (test.notice.empty()) {
            EXPECT_TRUE(aside.empty()) << test.name;
            EXPECT_TRUE(notices.empty()) << test.name;
            const std::vector<std::string> warnings = log.Messages(engine::LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u) << test.name;
            EXPECT_NE(warnings[0].find(test.warning), std::string::npos) << warnings[0];
            continue;
        }
        ASSERT_EQ(aside.size(), 1u) << "the damaged store is kept: " << test.name;
        std::ifstream keptBytes(aside[0], std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(keptBytes), {}) == damaged)
            << "byte for byte: " << test.name;
        ASSERT_EQ(notices.size(), 1u) << test.name;
        EXPECT_EQ(notices[0].title, "Fresh Start") << test.name;
        EXPECT_EQ(notices[0].content,
                  (test.keepsAccount ? "Your saved game " + file.string() + " was damaged."
                                     : std::string("Your saved game could not be read.")) +
                      " It is kept as " + aside[0].string() + test.notice)
            << test.name;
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
