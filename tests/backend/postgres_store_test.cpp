/*
 * Tests what is particular to the PostgreSQL store: refusing an unusable database, recovering a
 * lost connection, and creating accounts from many threads at once. Each test works in a
 * PostgresTestDatabase of its own, made in SetUp, and is skipped when the run is not on
 * PostgreSQL. Some go through a whole GameBackendCore opened on that database, others use
 * PostgresStore directly. A separate postgres::Connection changes or counts rows behind the
 * store's back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend_fixture.h"
#include "backend/postgres/connection.h"
#include "backend/postgres/postgres_store.h"

namespace backend::testing {
namespace {

class PostgresStoreTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so no test meets an empty database_.
    void SetUp() override {
        if (!TestingOnPostgres()) GTEST_SKIP() << "PostgreSQL only: see the postgres/ pass";
        database_ = std::make_unique<PostgresTestDatabase>();
    }

    Result<std::unique_ptr<GameBackendCore>> Open(const std::string& connection) {
        GameBackendOptions options;
        options.postgresConnection = connection;
        return GameBackendCore::Open(options);
    }

    // Outlives the cores, stores and connections of a test body, since those are locals and are
    // destroyed before the fixture's members.
    std::unique_ptr<PostgresTestDatabase> database_;
};

// Both failures must come back as a StorageFailure result with a telling message, not as an
// exception out of Open.
TEST_F(PostgresStoreTest, RefusesADatabaseItCannotReachOrUse) {
    {
        PostgresStore store(database_->Connection());
        // Constructing the store has already brought the empty database to the newest schema. The
        // next line then raises the stored number to 99, and the scope closes the store before the
        // core tries to open the same database.
        EXPECT_EQ(store.SchemaVersion(), PostgresStore::LatestSchemaVersion());
        postgres::Connection(database_->Connection()).ExecuteScript("UPDATE schema_version SET version = 99");
    }
    auto newer = Open(database_->Connection());
    ASSERT_FALSE(newer);
    EXPECT_EQ(newer.GetError().code, ErrorCode::StorageFailure);
    EXPECT_NE(newer.GetError().message.find("schema version 99, newer than this build knows"),
              std::string::npos)
        << newer.GetError().message;

    // A host that begins with a slash names a folder of Unix sockets, so no network lookup is
    // involved, and connect_timeout bounds any wait to about two seconds.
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
    // The filter on pg_backend_pid() spares the connection that runs this query. The double cast
    // is needed because PostgreSQL turns a boolean into an int but not straight into a bigint.
    const postgres::Rows ended = admin.Execute(
        "SELECT pg_terminate_backend(pid)::int::bigint FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    // Exactly one session ended shows that the core really lost its connection; with none, the
    // call below would prove nothing.
    ASSERT_EQ(ended.Count(), 1);

    auto added = core.Value()->AddCurrency(playerId, "CO", 5);
    ASSERT_TRUE(added) << added.GetError().message;
    // A balance of 5 also shows that the amount was applied once, even though the first connection
    // was dead.
    EXPECT_EQ(added.Value().balance, 5);
}

// Many devices logging in for the first time at once: each gets one account with every balance, none
// of their inserts counts as clashing with another's, and a device racing itself still makes one.
TEST_F(PostgresStoreTest, AccountsMadeApartNeitherClashNorDoubleUp) {
    constexpr int kThreads = 16;
    constexpr int kDevicesEach = 10;
    const TimePoint at{std::chrono::seconds{1'700'000'000}};
    PostgresStore store(database_->Connection(), kThreads);
    // The currencies must exist before the threads start, because each new account is expected to
    // get one balance row for each of them.
    store.InTransaction(Store::Access::Write, [&] {
        store.InsertCurrencyIfMissing(Coins());
        store.InsertCurrencyIfMissing(Lives());
        return true;
    });
    // Shared by all threads through newPlayerId. The atomic increment gives no two calls the same
    // id.
    std::atomic<int> nextId{0};
    const auto newPlayerId = [&] { return "P" + std::to_string(nextId++); };
    std::atomic<int> made{0};
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is captured by
        // reference and stays alive until the joins below.
        threads.emplace_back([&, t] {
            for (int d = 0; d < kDevicesEach; ++d) {
                // Every device twice, and device 0 of each round by every thread at once.
                for (const std::string& device :
                     {"own-" + std::to_string(t) + "-" + std::to_string(d), "shared-" + std::to_string(d)}) {
                    // Only an answer of true counts as made. False means the account was already
                    // there, and an empty optional is counted as not made.
                    if (store.CreateAccountApart(device, newPlayerId, at).value_or(false)) ++made;
                }
                // No other thread uses this device, so the second attempt has no race to lose and
                // must answer a plain false, not an empty optional.
                EXPECT_EQ(store.CreateAccountApart("own-" + std::to_string(t) + "-" + std::to_string(d),
                                                   newPlayerId, at),
                          std::optional<bool>(false));
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    // 16 threads times 10 devices of their own, plus 10 shared devices made once each, gives 170
    // accounts; the two currencies then give 340 balance rows.
    EXPECT_EQ(made.load(), kThreads * kDevicesEach + kDevicesEach);
    EXPECT_EQ(store.Clashes(), 0u);
    postgres::Connection check(database_->Connection());
    EXPECT_EQ(check.Execute("SELECT count(*)::bigint FROM accounts").Int(0, 0), made.load());
    EXPECT_EQ(check.Execute("SELECT count(*)::bigint FROM balances").Int(0, 0), 2 * made.load());
}

}  // namespace
}  // namespace backend::testing
