#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_backend.h"
#include "platform/game_server_connection.h"

// The game's backend on a game server (thaw-backend), over HTTP. The calls run one after another on a
// worker thread of their own, each with the connection's time-outs, and each reply reaches its promise
// through the main-thread queue on a later frame than the call, as the embedded backend's do. A server
// that refuses the connection or does not answer in time rejects the call with a message saying it could
// not be reached, and the next call tries again.
class HttpGameBackend final : public GameBackend {
public:
    explicit HttpGameBackend(GameServerSettings settings);
    // Lets the calls already made finish (each within its time-outs), so no write is dropped at exit.
    ~HttpGameBackend() override;
    HttpGameBackend(const HttpGameBackend&) = delete;
    HttpGameBackend& operator=(const HttpGameBackend&) = delete;

    Promise<BackendLoginReply> LoginWithCustomId(const BackendLoginRequest& request) override;
    Promise<engine::OrderedMap<BackendDataRecord>> GetPlayerData(
        const std::vector<std::string>& keys) override;
    Promise<void> UpdatePlayerData(const engine::OrderedMap<std::string>& data) override;
    Promise<engine::OrderedMap<std::string>> GetTitleData(const std::vector<std::string>& keys) override;
    Promise<BackendInventory> GetInventory() override;
    Promise<BackendCurrencyChange> AddVirtualCurrency(const std::string& currencyCode, int amount,
                                                      const std::string& transactionId) override;
    Promise<BackendCurrencyChange> SubtractVirtualCurrency(const std::string& currencyCode, int amount,
                                                           const std::string& transactionId) override;

    // A switch for tests and the simulator, like a phone's flight mode: while unreachable, every call made
    // fails as a refused connection does, without touching the network. Calls already made are not affected.
    void SetReachable(bool reachable);

private:
    class Worker;

    template <typename T, typename Work>
    Promise<T> Submit(Work work);

    std::string unreachableMessage_;
    std::atomic<bool> reachable_ = true;
    std::unique_ptr<Worker> worker_;
};
