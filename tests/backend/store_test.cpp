#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/backend_fixture.h"
#include "backend/migrations.h"
#include "backend/sqlite_store.h"

namespace backend::testing {
namespace {

std::unique_ptr<GameBackendCore> OpenOrFail(const std::filesystem::path& file, Error* error) {
    auto core = OpenCoreAt(file);
    if (core) return std::move(core).Value();
    *error = core.GetError();
    return nullptr;
}

TEST(Store, MigratesAnEmptyFileAndSetsItUpForSafeConcurrentUse) {
    TempFolder folder;
    const auto file = folder.Path() / "empty.sqlite";
    std::ofstream(file).close();
    ASSERT_EQ(std::filesystem::file_size(file), 0u);

    SqliteStore store(file, std::chrono::milliseconds{1000});
    EXPECT_EQ(store.SchemaVersion(), LatestSchemaVersion());

    std::set<std::string> tables;
    auto query = store.Database().Prepare("SELECT name FROM sqlite_schema WHERE type = 'table'");
    while (query.Step()) tables.insert(query.Text(0));
    EXPECT_EQ(tables, (std::set<std::string>{"accounts", "balances", "currencies", "currency_transactions",
                                             "player_data", "schema_version", "title_data", "title_seed"}));

    auto pragma = [&](const char* sql) {
        auto statement = store.Database().Prepare(sql);
        EXPECT_TRUE(statement.Step()) << sql;
        return statement.Text(0);
    };
    EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(pragma("PRAGMA synchronous"), "2");  // FULL
    EXPECT_EQ(pragma("PRAGMA foreign_keys"), "1");
    EXPECT_EQ(pragma("PRAGMA busy_timeout"), "1000");
}

TEST(Store, CreatesAMissingFolderAndKeepsDataAcrossReopening) {
    TempFolder folder;
    const auto file = folder.Path() / "thaw" / "backend.sqlite";
    Error error{};
    std::string playerId;
    {
        auto core = OpenOrFail(file, &error);
        ASSERT_TRUE(core) << error.message;
        ASSERT_TRUE(core->SeedTitle(TitleSeed{{Coins()}, {}}));
        playerId = core->LoginWithCustomId("device-1", true).Value().playerId;
        ASSERT_TRUE(core->AddCurrency(playerId, "CO", 7));
    }
    auto core = OpenOrFail(file, &error);
    ASSERT_TRUE(core) << error.message;
    auto login = core->LoginWithCustomId("device-1", false);
    ASSERT_TRUE(login) << login.GetError().message;
    EXPECT_EQ(login.Value().playerId, playerId);
    EXPECT_EQ(login.Value().inventory.balances.at("CO"), 7);
}

TEST(Store, RefusesFilesItCannotUse) {
    TempFolder folder;
    const auto notADatabase = folder.Path() / "notes.sqlite";
    std::ofstream(notADatabase) << "These are not the tables you are looking for, not even a header.\n"
                                << std::string(200, 'x');
    const auto newer = folder.Path() / "newer.sqlite";
    {
        SqliteStore store(newer, std::chrono::milliseconds{1000});
        store.Database().ExecuteScript("UPDATE schema_version SET version = 99");
    }

    struct Case {
        std::filesystem::path file;
        std::string expected;
    };
    for (const Case& c : {Case{notADatabase, "file is not a database"},
                          Case{newer, "has schema version 99, newer than this build knows (" +
                                          std::to_string(LatestSchemaVersion()) + ")"}}) {
        Error error{};
        EXPECT_FALSE(OpenOrFail(c.file, &error));
        EXPECT_EQ(error.code, ErrorCode::StorageFailure);
        EXPECT_NE(error.message.find("cannot open the backend database " + c.file.string()),
                  std::string::npos)
            << error.message;
        EXPECT_NE(error.message.find(c.expected), std::string::npos) << error.message;
    }
    Error error{};
    EXPECT_FALSE(OpenOrFail("", &error));
    EXPECT_EQ(error.message, "The backend store failed: cannot open the backend database: no file was given");
}

// A file of schema version 1 holds title data that only seeding could have written: the step to version
// 2 records those texts as seeded, so the next seed may replace them.
TEST(Store, AFileOfTheFirstSchemaIsBroughtUpToDateWithItsTitleKnownAsSeeded) {
    TempFolder folder;
    const auto file = folder.Path() / "old.sqlite";
    {
        sqlite::Database old(file);
        old.ExecuteScript(
            "CREATE TABLE schema_version (id INTEGER PRIMARY KEY CHECK (id = 1), version INTEGER NOT NULL);"
            "INSERT INTO schema_version VALUES (1, 1);");
        old.ExecuteScript(Migrations()[0].sql);
        old.ExecuteScript("INSERT INTO title_data VALUES ('Motd', '\"Hi\"', 1700000000);");
    }
    Error error{};
    auto core = OpenOrFail(file, &error);
    ASSERT_TRUE(core) << error.message;
    auto update = core->UpdateTitle(TitleSeed{{}, {{"Motd", "\"Hello\""}}});
    ASSERT_TRUE(update) << update.GetError().message;
    EXPECT_EQ(update.Value().updatedTitleKeys, std::vector<std::string>{"Motd"});
    SqliteStore store(file, std::chrono::milliseconds{1000});
    EXPECT_EQ(store.SchemaVersion(), LatestSchemaVersion());
}

TEST(Store, AnUnusableFileIsMovedAsideUntouchedWhenAskedAndAFreshStoreTakesItsPlace) {
    if (TestingOnPostgres()) GTEST_SKIP() << "moves SQLite files aside, which only the SQLite store does";
    TempFolder folder;
    std::string wholeStore;
    {
        const auto file = folder.Path() / "whole.sqlite3";
        SqliteStore store(file, std::chrono::milliseconds{1000});
        store.Database().ExecuteScript("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    {
        std::ifstream in(folder.Path() / "whole.sqlite3", std::ios::binary);
        wholeStore.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string randomBytes = [] {
        std::string bytes;
        for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
        return bytes;
    }();
    const struct {
        const char* name;
        std::string content;  // empty: a folder with a file in it
        const char* reason;
    } cases[] = {
        {"truncated", wholeStore.substr(0, wholeStore.size() / 2), "malformed"},
        {"random bytes", randomBytes, "file is not a database"},
        {"a folder", "", "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder.Path() / c.name / "backend.sqlite3";
        std::filesystem::create_directories(file.parent_path());
        if (c.content.empty()) {
            std::filesystem::create_directories(file);
            std::ofstream(file / "notes.txt") << "mine";
        } else {
            std::ofstream(file, std::ios::binary) << c.content;
        }
        // Refused as it stands, and left as it is.
        Error error{};
        EXPECT_FALSE(OpenOrFail(file, &error));
        EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.message;

        GameBackendOptions options;
        options.databaseFile = file;
        options.moveUnusableFileAside = true;
        auto core = GameBackendCore::Open(options);
        ASSERT_TRUE(core) << core.GetError().message;
        const std::optional<MovedAsideStore>& moved = core.Value()->MovedAside();
        ASSERT_TRUE(moved);
        EXPECT_NE(moved->reason.find(c.reason), std::string::npos) << moved->reason;
        EXPECT_EQ(moved->keptAs.parent_path(), file.parent_path());
        EXPECT_EQ(moved->keptAs.filename().string().rfind("backend.", 0), 0u) << moved->keptAs;
        EXPECT_EQ(moved->keptAs.extension(), ".sqlite3");
        if (c.content.empty()) {
            EXPECT_TRUE(std::filesystem::exists(moved->keptAs / "notes.txt"));
        } else {
            std::ifstream in(moved->keptAs, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content) << "kept untouched";
        }
        EXPECT_TRUE(core.Value()->LoginWithCustomId("device-1", true)) << "a fresh store in its place";
    }

    // A file of a newer build is moved aside as well, and a sound one never is.
    const auto newer = folder.Path() / "newer.sqlite3";
    {
        SqliteStore store(newer, std::chrono::milliseconds{1000});
        store.Database().ExecuteScript("UPDATE schema_version SET version = 99");
    }
    GameBackendOptions options;
    options.databaseFile = newer;
    options.moveUnusableFileAside = true;
    auto core = GameBackendCore::Open(options);
    ASSERT_TRUE(core) << core.GetError().message;
    ASSERT_TRUE(core.Value()->MovedAside());
    core.Value().reset();
    auto again = GameBackendCore::Open(options);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again.Value()->MovedAside());
}

// A damaged page in the middle of a table costs only the rows on it: the rest is read from both ends.
TEST(Store, AFreshStoreTakesOverWhatStillReadsOnEitherSideOfADamagedPage) {
    if (TestingOnPostgres())
        GTEST_SKIP() << "takes over from SQLite files, which only the SQLite store moves aside";
    TempFolder folder;
    const auto file = folder.Path() / "backend.sqlite3";
    std::map<std::string, std::string> data;
    for (int i = 0; i < 60; ++i)
        data["key" + std::to_string(100 + i)] = std::string(900, static_cast<char>('a' + i % 26));
    std::string playerId;
    {
        auto core = OpenCoreAt(file);
        ASSERT_TRUE(core) << core.GetError().message;
        ASSERT_TRUE(core.Value()->SeedTitle(TitleSeed{{Coins()}, {}}));
        playerId = core.Value()->LoginWithCustomId("device-1", true).Value().playerId;
        ASSERT_TRUE(core.Value()->UpdatePlayerData(playerId, data));
        ASSERT_TRUE(core.Value()->AddCurrency(playerId, "CO", 7));
    }
    std::int64_t page = 0;
    std::int64_t cellsOnIt = 0;
    std::int64_t pageSize = 0;
    {
        SqliteStore store(file, std::chrono::milliseconds{1000});
        store.Database().ExecuteScript("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE");
        auto leaves = store.Database().Prepare(
            "SELECT pageno, ncell FROM dbstat WHERE name = 'player_data' AND pagetype = 'leaf' ORDER BY "
            "path");
        std::vector<std::pair<std::int64_t, std::int64_t>> inKeyOrder;
        while (leaves.Step()) inKeyOrder.emplace_back(leaves.Int(0), leaves.Int(1));
        ASSERT_GE(inKeyOrder.size(), 3u) << "the table spans pages";
        std::tie(page, cellsOnIt) = inKeyOrder[inKeyOrder.size() / 2];
        auto size = store.Database().Prepare("PRAGMA page_size");
        ASSERT_TRUE(size.Step());
        pageSize = size.Int(0);
    }
    {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp((page - 1) * pageSize);
        bytes << std::string(static_cast<std::size_t>(pageSize), '\x55');
    }
    GameBackendOptions options;
    options.databaseFile = file;
    options.moveUnusableFileAside = true;
    auto core = GameBackendCore::Open(options);
    ASSERT_TRUE(core) << core.GetError().message;
    ASSERT_TRUE(core.Value()->MovedAside());
    ASSERT_TRUE(core.Value()->SeedTitle(TitleSeed{{Coins()}, {}}));
    const auto report = core.Value()->RecoverRecordsFrom(core.Value()->MovedAside()->keptAs);
    ASSERT_TRUE(report) << report.GetError().message;
    EXPECT_EQ(report.Value().accounts, 1u);
    EXPECT_EQ(report.Value().playerData, data.size() - static_cast<std::size_t>(cellsOnIt));
    EXPECT_EQ(report.Value().balances, 1u);
    ASSERT_EQ(report.Value().lost.size(), 1u);
    EXPECT_EQ(report.Value().lost[0],
              "the table player_data cannot be read whole (database disk image is malformed)");
    const auto again = core.Value()->LoginWithCustomId("device-1", false);
    ASSERT_TRUE(again) << "the device's account goes on";
    EXPECT_EQ(again.Value().playerId, playerId);
    EXPECT_EQ(again.Value().inventory.balances.at("CO"), 7);
    EXPECT_TRUE(again.Value().playerData.contains("key100") && again.Value().playerData.contains("key159"));
    for (const auto& [key, record] : again.Value().playerData) EXPECT_EQ(record.value, data.at(key)) << key;
}

}  // namespace
}  // namespace backend::testing
