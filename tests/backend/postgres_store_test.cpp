#include <gtest/gtest.h>

#include <string>

#include "backend/backend_fixture.h"
#include "backend/postgres/connection.h"
#include "backend/postgres/postgres_store.h"

namespace backend::testing {
namespace {

class PostgresStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestingOnPostgres()) GTEST_SKIP() << "PostgreSQL only: see the postgres/ pass";
        database_ = std::make_unique<PostgresTestDatabase>();
    }

    Result<std::unique_ptr<GameBackendCore>> Open(const std::string& connection) {
        GameBackendOptions options;
        options.postgresConnection = connection;
        return GameBackendCore::Open(options);
    }

    std::unique_ptr<PostgresTestDatabase> database_;
};

TEST_F(PostgresStoreTest, RefusesADatabaseItCannotReachOrUse) {
    {
        PostgresStore store(database_->Connection());
        EXPECT_EQ(store.SchemaVersion(), PostgresStore::LatestSchemaVersion());
        postgres::Connection(database_->Connection()).ExecuteScript("UPDATE schema_version SET version = 99");
    }
    auto newer = Open(database_->Connection());
    ASSERT_FALSE(newer);
    EXPECT_EQ(newer.GetError().code, ErrorCode::StorageFailure);
    EXPECT_NE(newer.GetError().message.find("schema version 99, newer than this build knows"),
              std::string::npos)
        << newer.GetError().message;

    auto unreachable = Open("host=/nonexistent-folder port=1 dbname=thaw connect_timeout=2");
    ASSERT_FALSE(unreachable);
    EXPECT_EQ(unreachable.GetError().code, ErrorCode::StorageFailure);
    EXPECT_NE(unreachable.GetError().message.find("cannot open the backend's PostgreSQL database"),
              std::string::npos)
        << unreachable.GetError().message;
}

// The database ends the server's connection while it is idle (a restart, a fail-over): the next call
// opens a new one and goes through.
TEST_F(PostgresStoreTest, ALostIdleConnectionIsOpenedAgain) {
    auto core = Open(database_->Connection());
    ASSERT_TRUE(core) << core.GetError().message;
    ASSERT_TRUE(core.Value()->SeedTitle(TitleSeed{{Coins()}, {}}));
    const std::string playerId = core.Value()->LoginWithCustomId("device-1", true).Value().playerId;

    postgres::Connection admin(database_->Connection());
    const postgres::Rows ended = admin.Execute(
        "SELECT pg_terminate_backend(pid)::int::bigint FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    ASSERT_EQ(ended.Count(), 1);

    auto added = core.Value()->AddCurrency(playerId, "CO", 5);
    ASSERT_TRUE(added) << added.GetError().message;
    EXPECT_EQ(added.Value().balance, 5);
}

}  // namespace
}  // namespace backend::testing
