#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/main_thread_queue.h"
#include "scene/lockstep_game_backend.h"

namespace {

// A backend as slow as a far server: its replies come from another thread, 30 ms after the call, posted
// for the drain after the one of the call.
class SlowBackend final : public GameBackend {
public:
    Promise<BackendInventory> GetInventory() override {
        Promise<BackendInventory> promise;
        const std::uint64_t afterDrain = MainThreadQueue::Main().DrainNumber();
        workers.emplace_back([promise, afterDrain] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            BackendInventory inventory;
            inventory.balances.Set("LV", 5);
            MainThreadQueue::Main().PostAfterDrain(afterDrain,
                                                   [promise, inventory] { promise.Resolve(inventory); });
        });
        return promise;
    }
    Promise<BackendLoginReply> LoginWithCustomId(const BackendLoginRequest&) override { return {}; }
    Promise<engine::OrderedMap<BackendDataRecord>> GetPlayerData(const std::vector<std::string>&) override {
        return {};
    }
    Promise<void> UpdatePlayerData(const engine::OrderedMap<std::string>&) override { return {}; }
    Promise<engine::OrderedMap<std::string>> GetTitleData(const std::vector<std::string>&) override {
        return {};
    }
    Promise<BackendCurrencyChange> AddVirtualCurrency(const std::string&, int, const std::string&) override {
        return {};
    }
    Promise<BackendCurrencyChange> SubtractVirtualCurrency(const std::string&, int,
                                                           const std::string&) override {
        return {};
    }

    ~SlowBackend() override {
        for (std::thread& worker : workers) worker.join();
    }
    std::vector<std::thread> workers;
};

TEST(LockstepGameBackendTest, ASlowReplyReachesTheGameAtTheNextDrain) {
    LockstepGameBackend backend(std::make_shared<SlowBackend>());
    MainThreadQueue::Main().Drain();

    int lives = -1;
    backend.GetInventory().Then(
        [&](const BackendInventory& inventory) { lives = *inventory.balances.Find("LV"); });
    EXPECT_EQ(lives, -1) << "never inside the call";
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(lives, 5);
}

}  // namespace
