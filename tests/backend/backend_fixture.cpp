#include "backend/backend_fixture.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "backend/postgres/connection.h"

namespace backend::testing {

TempFolder::TempFolder(const std::filesystem::path& parent) {
    static std::atomic<int> counter{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "thaw-backend-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    if (test) name += std::string("-") + test->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    path_ = parent / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool TestingOnPostgres() {
    const char* store = std::getenv("THAW_TEST_STORE");
    return store && std::string(store) == "postgres";
}

namespace {

// The test cluster's settings: THAW_TEST_POSTGRES when set, else what the cluster script wrote.
std::string ClusterConnection() {
    if (const char* given = std::getenv("THAW_TEST_POSTGRES")) return given;
    std::ifstream in(std::string(THAW_TEST_POSTGRES_STATE) + "/conninfo");
    std::string line;
    if (!in || !std::getline(in, line) || line.empty()) {
        throw std::runtime_error(std::string("no test cluster: run tools/postgres-test-cluster.sh start ") +
                                 THAW_TEST_POSTGRES_STATE + " (ctest does it on its own)");
    }
    return line;
}

}  // namespace

PostgresTestDatabase::PostgresTestDatabase() {
    static std::atomic<int> counter{0};
    name_ = "thaw_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    const std::string cluster = ClusterConnection();
    postgres::Connection admin(cluster);
    // The name is made here of digits and letters only; it cannot be a parameter of CREATE DATABASE.
    admin.ExecuteScript(("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str());
    admin.ExecuteScript(("CREATE DATABASE " + name_).c_str());
    // In libpq's settings a later keyword replaces an earlier one.
    connection_ = cluster + " dbname=" + name_;
}

PostgresTestDatabase::~PostgresTestDatabase() {
    try {
        postgres::Connection admin(ClusterConnection());
        admin.ExecuteScript(("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str());
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "cannot drop the test database " << name_ << ": " << failure.what();
    }
}

Result<std::unique_ptr<GameBackendCore>> OpenCoreAt(const std::filesystem::path& file) {
    GameBackendOptions options;
    options.databaseFile = file;
    return GameBackendCore::Open(options);
}

void BackendTest::SetUp() {
    if (TestingOnPostgres()) database_ = std::make_unique<PostgresTestDatabase>();
    core_ = OpenCore();
    ASSERT_TRUE(core_);
    auto seeded = core_->SeedTitle(TitleSeed{{Lives(), Coins()}, {{"Motd", "\"Welcome back\""}}});
    ASSERT_TRUE(seeded) << seeded.GetError().message;
}

void BackendTest::TearDown() {
    core_.reset();
    database_.reset();
}

std::unique_ptr<GameBackendCore> BackendTest::OpenCore(BackendLimits limits) {
    GameBackendOptions options;
    options.databaseFile = DatabaseFile();
    if (database_) options.postgresConnection = database_->Connection();
    options.limits = limits;
    options.clock = clock_;
    auto core = GameBackendCore::Open(options);
    EXPECT_TRUE(core) << core.GetError().message;
    return core ? std::move(core).Value() : nullptr;
}

std::string BackendTest::PlayerOf(GameBackendCore& core, const std::string& customId) {
    auto login = core.LoginWithCustomId(customId, true);
    EXPECT_TRUE(login) << login.GetError().message;
    return login ? login.Value().playerId : std::string();
}

std::int64_t BackendTest::Balance(GameBackendCore& core, const std::string& playerId,
                                  const std::string& code) {
    auto inventory = core.GetInventory(playerId);
    EXPECT_TRUE(inventory) << inventory.GetError().message;
    if (!inventory) return -1;
    const auto balance = inventory.Value().balances.find(code);
    EXPECT_NE(balance, inventory.Value().balances.end()) << "no balance of " << code;
    return balance == inventory.Value().balances.end() ? -1 : balance->second;
}

}  // namespace backend::testing
