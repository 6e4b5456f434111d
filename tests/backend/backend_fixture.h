#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/clock.h"
#include "backend/game_backend_core.h"

namespace backend::testing {

// A fresh folder under the system's temporary folder (or `parent`), removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Whether this run of the suite keeps its data in PostgreSQL: ctest runs every backend test twice, once
// as it is (SQLite files) and once under the prefix "postgres/" with THAW_TEST_STORE=postgres, on a
// throw-away cluster started by tools/postgres-test-cluster.sh.
bool TestingOnPostgres();

// A fresh database on the test cluster, dropped with everything in it when the object goes.
class PostgresTestDatabase {
public:
    PostgresTestDatabase();
    ~PostgresTestDatabase();
    PostgresTestDatabase(const PostgresTestDatabase&) = delete;
    PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

    // libpq settings that reach this database.
    const std::string& Connection() const { return connection_; }

private:
    std::string name_;
    std::string connection_;
};

// A core on `file` with the system clock and default limits; the error's message when it cannot open.
Result<std::unique_ptr<GameBackendCore>> OpenCoreAt(const std::filesystem::path& file);

// A title with lives (5 to start, one back every 5 minutes up to 5) and coins (0, no recharge), the
// same as tests/data/backend/title, on a clock that moves only when the test moves it.
inline CurrencyDefinition Lives() { return {"LV", 5, RechargeRule{std::chrono::minutes{5}, 5}}; }
inline CurrencyDefinition Coins() { return {"CO", 0, std::nullopt}; }

class BackendTest : public ::testing::Test {
protected:
    static constexpr TimePoint kStart{std::chrono::seconds{1'700'000'000}};

    void SetUp() override;

    void TearDown() override;

    // The SQLite file of the test; on PostgreSQL, the test's database takes its place.
    std::filesystem::path DatabaseFile() const { return folder_.Path() / "backend.sqlite"; }
    // Another core on the same file, as a second process or server thread would have.
    std::unique_ptr<GameBackendCore> OpenCore(BackendLimits limits = {});
    // Logs in (creating the account) and returns the player id.
    std::string PlayerOf(GameBackendCore& core, const std::string& customId = "device-1");
    std::int64_t Balance(GameBackendCore& core, const std::string& playerId, const std::string& code);

    TempFolder folder_;
    std::unique_ptr<PostgresTestDatabase> database_;
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(kStart);
    std::unique_ptr<GameBackendCore> core_;
};

}  // namespace backend::testing
