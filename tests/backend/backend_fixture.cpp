#include "backend/backend_fixture.h"

#include <unistd.h>

#include <atomic>

namespace backend::testing {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "thaw-backend-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    if (test) name += std::string("-") + test->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Result<std::unique_ptr<GameBackendCore>> OpenCoreAt(const std::filesystem::path& file) {
    GameBackendOptions options;
    options.databaseFile = file;
    return GameBackendCore::Open(options);
}

void BackendTest::SetUp() {
    core_ = OpenCore();
    ASSERT_TRUE(core_);
    auto seeded = core_->SeedTitle(TitleSeed{{Lives(), Coins()}, {{"Motd", "\"Welcome back\""}}});
    ASSERT_TRUE(seeded) << seeded.GetError().message;
}

std::unique_ptr<GameBackendCore> BackendTest::OpenCore(BackendLimits limits) {
    GameBackendOptions options;
    options.databaseFile = DatabaseFile();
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
