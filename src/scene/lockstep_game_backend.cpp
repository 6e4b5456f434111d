#include "scene/lockstep_game_backend.h"

#include <thread>

#include "engine/core/log.h"
#include "platform/main_thread_queue.h"

LockstepGameBackend::LockstepGameBackend(std::shared_ptr<GameBackend> backend,
                                         std::chrono::milliseconds patience)
    : backend_(std::move(backend)), patience_(patience) {}

std::chrono::milliseconds LockstepGameBackend::PatienceFor(bool overNetwork) {
    return overNetwork ? std::chrono::seconds(45) : std::chrono::seconds(10);
}

// Only the wrapped backend's thread can add to the queue while the main thread waits here, so a longer
// queue means its reply is in.
template <typename Call>
auto LockstepGameBackend::InStep(Call call) {
    MainThreadQueue& queue = MainThreadQueue::Main();
    const std::size_t before = queue.PendingCount();
    auto promise = call(*backend_);
    const auto deadline = std::chrono::steady_clock::now() + patience_;
    while (queue.PendingCount() <= before) {
        if (std::chrono::steady_clock::now() > deadline) {
            engine::Log::Error("The game backend did not answer within " + std::to_string(patience_.count()) +
                               " ms; its reply will come when it comes.");
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return promise;
}

Promise<BackendLoginReply> LockstepGameBackend::LoginWithCustomId(const BackendLoginRequest& request) {
    return InStep([&](GameBackend& backend) { return backend.LoginWithCustomId(request); });
}

Promise<engine::OrderedMap<BackendDataRecord>> LockstepGameBackend::GetPlayerData(
    const std::vector<std::string>& keys) {
    return InStep([&](GameBackend& backend) { return backend.GetPlayerData(keys); });
}

Promise<void> LockstepGameBackend::UpdatePlayerData(const engine::OrderedMap<std::string>& data) {
    return InStep([&](GameBackend& backend) { return backend.UpdatePlayerData(data); });
}

Promise<engine::OrderedMap<std::string>> LockstepGameBackend::GetTitleData(
    const std::vector<std::string>& keys) {
    return InStep([&](GameBackend& backend) { return backend.GetTitleData(keys); });
}

Promise<BackendInventory> LockstepGameBackend::GetInventory() {
    return InStep([](GameBackend& backend) { return backend.GetInventory(); });
}

Promise<BackendCurrencyChange> LockstepGameBackend::AddVirtualCurrency(const std::string& currencyCode,
                                                                       int amount,
                                                                       const std::string& transactionId) {
    return InStep([&](GameBackend& backend) {
        return backend.AddVirtualCurrency(currencyCode, amount, transactionId);
    });
}

Promise<BackendCurrencyChange> LockstepGameBackend::SubtractVirtualCurrency(
    const std::string& currencyCode, int amount, const std::string& transactionId) {
    return InStep([&](GameBackend& backend) {
        return backend.SubtractVirtualCurrency(currencyCode, amount, transactionId);
    });
}

void LockstepGameBackend::OnFrame(float seconds) { backend_->OnFrame(seconds); }
