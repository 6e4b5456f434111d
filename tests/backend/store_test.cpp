#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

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

}  // namespace
}  // namespace backend::testing
