#include "platform/http_game_backend.h"

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/http_game_backend_worker.h"
#include "platform/main_thread_queue.h"

HttpGameBackend::HttpGameBackend(GameServerSettings settings)
    : unreachableMessage_("The game server at " + settings.url.Text() +
                          " could not be reached: the network is off."),
      worker_(std::make_unique<Worker>(std::move(settings))) {}

HttpGameBackend::~HttpGameBackend() = default;

void HttpGameBackend::SetReachable(bool reachable) { reachable_ = reachable; }

// `work(connection)` runs on the worker and gives a BackendOutcome<T>. Its reply is posted after the drain
// in progress (or last run) when the call is made, so it reaches the caller on a later frame.
template <typename T, typename Work>
Promise<T> HttpGameBackend::Submit(Work work) {
    Promise<T> promise;
    const std::uint64_t afterDrain = MainThreadQueue::Main().DrainNumber();
    const bool reachable = reachable_;
    worker_->Push([promise, afterDrain, reachable, message = unreachableMessage_,
                   work = std::move(work)](GameServerConnection& connection) {
        BackendOutcome<T> outcome = PromiseError{message, true};
        if (reachable) {
            outcome = work(connection);
            // In a page, a reply still on its way: the call runs again once it is in.
            if (connection.Transport().Waiting()) return false;
        }
        MainThreadQueue::Main().PostAfterDrain(
            afterDrain, [promise, outcome = std::move(outcome)] { Settle(promise, outcome); });
        return true;
    });
    return promise;
}

Promise<BackendLoginReply> HttpGameBackend::LoginWithCustomId(const BackendLoginRequest& request) {
    return Submit<BackendLoginReply>(
        [request](GameServerConnection& connection) { return connection.Login(request); });
}

Promise<engine::OrderedMap<BackendDataRecord>> HttpGameBackend::GetPlayerData(
    const std::vector<std::string>& keys) {
    return Submit<engine::OrderedMap<BackendDataRecord>>(
        [keys](GameServerConnection& connection) { return connection.GetPlayerData(keys); });
}

Promise<void> HttpGameBackend::UpdatePlayerData(const engine::OrderedMap<std::string>& data) {
    return Submit<void>(
        [data](GameServerConnection& connection) { return connection.UpdatePlayerData(data); });
}

Promise<engine::OrderedMap<std::string>> HttpGameBackend::GetTitleData(const std::vector<std::string>& keys) {
    return Submit<engine::OrderedMap<std::string>>(
        [keys](GameServerConnection& connection) { return connection.GetTitleData(keys); });
}

Promise<BackendInventory> HttpGameBackend::GetInventory() {
    return Submit<BackendInventory>(
        [](GameServerConnection& connection) { return connection.GetInventory(); });
}

Promise<BackendCurrencyChange> HttpGameBackend::AddVirtualCurrency(const std::string& currencyCode,
                                                                   int amount,
                                                                   const std::string& transactionId) {
    return Submit<BackendCurrencyChange>([=](GameServerConnection& connection) {
        return connection.ChangeCurrency(true, currencyCode, amount, transactionId);
    });
}

Promise<BackendCurrencyChange> HttpGameBackend::SubtractVirtualCurrency(const std::string& currencyCode,
                                                                        int amount,
                                                                        const std::string& transactionId) {
    return Submit<BackendCurrencyChange>([=](GameServerConnection& connection) {
        return connection.ChangeCurrency(false, currencyCode, amount, transactionId);
    });
}
