#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "backend/backend_fixture.h"
#include "backend/sqlite_store.h"

namespace backend::testing {
namespace {

std::unique_ptr<GameBackendCore> OpenAt(const std::filesystem::path& file) {
    auto core = OpenCoreAt(file);
    return core ? std::move(core).Value() : nullptr;
}

// The child writes as fast as it can and reports each write once the core has acknowledged it; the
// parent kills it in the middle of a later one. Every acknowledged write must be in the file.
TEST(Durability, AKilledProcessLosesNoAcknowledgedWrite) {
    TempFolder folder;
    const auto file = folder.Path() / "backend.sqlite";
    std::string playerId;
    {
        auto core = OpenAt(file);
        ASSERT_TRUE(core);
        ASSERT_TRUE(core->SeedTitle(TitleSeed{{Coins()}, {}}));
        playerId = core->LoginWithCustomId("device-1", true).Value().playerId;
    }

    int acknowledgements[2];
    ASSERT_EQ(pipe(acknowledgements), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acknowledgements[0]);
        auto core = OpenAt(file);
        if (!core) _exit(2);
        for (std::int64_t write = 1;; ++write) {
            if (!core->AddCurrency(playerId, "CO", 1)) _exit(3);
            if (!core->UpdatePlayerData(playerId, {{"Counter", std::to_string(write)}})) _exit(4);
            if (::write(acknowledgements[1], &write, sizeof write) != sizeof write) _exit(5);
        }
    }
    close(acknowledgements[1]);
    std::int64_t acknowledged = 0;
    while (acknowledged < 200) {
        ASSERT_EQ(read(acknowledgements[0], &acknowledged, sizeof acknowledged), ssize_t{sizeof acknowledged})
            << "the writer stopped early";
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(acknowledgements[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer exited with " << status;

    auto core = OpenAt(file);
    ASSERT_TRUE(core);
    auto inventory = core->GetInventory(playerId);
    ASSERT_TRUE(inventory) << inventory.GetError().message;
    EXPECT_GE(inventory.Value().balances.at("CO"), acknowledged);
    auto data = core->GetPlayerData(playerId, {"Counter"});
    ASSERT_TRUE(data) << data.GetError().message;
    const PlayerDataRecord& counter = data.Value().at("Counter");
    EXPECT_GE(std::stoll(counter.value), acknowledged);
    EXPECT_EQ(counter.version, std::stoll(counter.value));

    SqliteStore store(file, std::chrono::milliseconds{1000});
    auto check = store.Database().Prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.Text(0), "ok");
}

}  // namespace
}  // namespace backend::testing
