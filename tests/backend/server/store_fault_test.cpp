#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "backend/postgres/connection.h"
#include "backend/server/server_fixture.h"

namespace backend::testing {
namespace {

using nlohmann::json;

// Sets the running server's file-size limit: no file of its grows past `bytes`, as on a disk that has
// no space left (RLIM_INFINITY gives the space back).
void LimitFileSize(pid_t server, rlim_t bytes) {
    rlimit limit{};
    ASSERT_EQ(prlimit(server, RLIMIT_FSIZE, nullptr, &limit), 0) << std::strerror(errno);
    limit.rlim_cur = bytes;
    ASSERT_EQ(prlimit(server, RLIMIT_FSIZE, &limit, nullptr), 0) << std::strerror(errno);
}

// The SQLite store's disk fills up under a running server: every write is refused with a clear
// StorageFailure and stores nothing, reads go on, the server keeps serving and logs why, and once there
// is space again the same calls succeed.
TEST_F(ServerTest, AFullDiskRefusesWritesClearlyAndRecoversWhenSpaceReturns) {
    if (TestingOnPostgres()) GTEST_SKIP() << "PostgreSQL keeps its data on its own disk, not the server's";
    const std::string ticket = TicketOf("device-1");
    ASSERT_EQ(server_->Post("/v1/player/data/update", json{{"data", {{"Saved", "before"}}}}, ticket).status,
              200);

    // The store's write-ahead log already reaches past the limit, so every further commit would grow
    // it; the request log stays below it and keeps its lines.
    const auto log = DataFolder() / "requests.log";
    const auto wal = DataFolder() / "backend.sqlite3-wal";
    const rlim_t limit = std::filesystem::file_size(log) + rlim_t{16384};  // 16 KiB
    ASSERT_GT(std::filesystem::file_size(wal), limit) << "the store's log is too short to fill up";
    LimitFileSize(server_->Pid(), limit);

    const json update{{"data", {{"Saved", "while full"}}}};
    const json add{{"code", "CO"}, {"amount", 5}};
    for (const auto& [path, body] :
         {std::pair{"/v1/player/data/update", update}, std::pair{"/v1/player/currency/add", add}}) {
        SCOPED_TRACE(path);
        const Reply refused = server_->Post(path, body, ticket);
        ASSERT_EQ(refused.status, 500) << refused.body;
        EXPECT_EQ(refused.ErrorCode(), "StorageFailure") << refused.body;
        EXPECT_EQ(refused.body["error"]["message"], "The backend store failed; try again later.");
    }
    EXPECT_EQ(server_->Get("/healthz").status, 200) << "the server went down with the disk";
    const Reply read = server_->Post("/v1/player/data/get", json{{"keys", {"Saved"}}}, ticket);
    ASSERT_EQ(read.status, 200) << read.body;
    EXPECT_EQ(read.body["data"]["Saved"]["value"], "before");
    EXPECT_NE(server_->Log().find("store failure: "), std::string::npos) << server_->Log();

    LimitFileSize(server_->Pid(), RLIM_INFINITY);
    EXPECT_EQ(server_->Post("/v1/player/data/update", update, ticket).status, 200);
    const Reply paid = server_->Post("/v1/player/currency/add", add, ticket);
    ASSERT_EQ(paid.status, 200) << paid.body;
    EXPECT_EQ(paid.body["balance"], 5) << "the refused add paid after all";
    const json after = Login("device-1");
    EXPECT_EQ(after["userData"]["Saved"]["value"], "while full");
}

// The disk of the request log fills up and then has space again: the log misses the lines of the time
// it was full, and takes up again with the next request, so the operator is not left blind.
TEST_F(ServerTest, TheRequestLogTakesUpAgainWhenItsDiskHasSpace) {
    const auto log = DataFolder() / "requests.log";
    LimitFileSize(server_->Pid(), std::filesystem::file_size(log));
    EXPECT_EQ(server_->Post("/v1/title/data/get", json::object()).status, 200);
    LimitFileSize(server_->Pid(), RLIM_INFINITY);

    EXPECT_EQ(server_->Get("/healthz").status, 200);
    const std::string logged = server_->LogOnceItHolds("GET /healthz 200");
    EXPECT_NE(logged.find("GET /healthz 200"), std::string::npos) << logged;
}

// Makes the test's database refuse writes, or take them again, from its next session on, and ends the
// sessions it has now, as a fail-over to a standby that cannot yet write would.
void SetDatabaseReadOnly(const std::string& database, bool readOnly) {
    postgres::Connection admin(database);
    // The operator's own session writes whatever the database's default.
    admin.ExecuteScript("SET default_transaction_read_only = off");
    admin.ExecuteScript(readOnly ? "DO $$ BEGIN EXECUTE format("
                                   "'ALTER DATABASE %I SET default_transaction_read_only = on', "
                                   "current_database()); END $$"
                                 : "DO $$ BEGIN EXECUTE format("
                                   "'ALTER DATABASE %I RESET default_transaction_read_only', "
                                   "current_database()); END $$");
    admin.ExecuteScript(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid()");
}

// The PostgreSQL database goes read-only under a running server and its connections drop: writes are
// refused with a clear StorageFailure and store nothing, reads go on on connections opened again, and once
// the database takes writes again every connection of the server's pool writes.
TEST_F(ServerTest, AReadOnlyDatabaseRefusesWritesClearlyAndRecovers) {
    if (!TestingOnPostgres())
        GTEST_SKIP() << "a SQLite file has no read-only mode of its own; see the full disk";
    const std::string ticket = TicketOf("device-1");
    SetDatabaseReadOnly(Postgres(), true);

    constexpr int kCalls = 3;
    for (int n = 0; n < kCalls; ++n) {
        const Reply refused =
            server_->Post("/v1/player/currency/add", json{{"code", "CO"}, {"amount", 1}}, ticket);
        ASSERT_EQ(refused.status, 500) << refused.body;
        EXPECT_EQ(refused.ErrorCode(), "StorageFailure") << refused.body;
    }
    const Reply read = server_->Post("/v1/player/inventory/get", json::object(), ticket);
    ASSERT_EQ(read.status, 200) << read.body;
    EXPECT_EQ(read.body["virtualCurrency"]["CO"], 0);
    EXPECT_NE(server_->Log().find("store failure: "), std::string::npos) << server_->Log();

    SetDatabaseReadOnly(Postgres(), false);
    for (int n = 1; n <= kCalls; ++n) {
        const Reply paid =
            server_->Post("/v1/player/currency/add", json{{"code", "CO"}, {"amount", 1}}, ticket);
        ASSERT_EQ(paid.status, 200) << paid.body;
        EXPECT_EQ(paid.body["balance"], n);
    }
}

}  // namespace
}  // namespace backend::testing
