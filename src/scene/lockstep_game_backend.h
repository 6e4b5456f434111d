#pragma once

#include <chrono>
#include <memory>

#include "platform/game_backend.h"

// A backend that answers in game time rather than wall time: each call waits, in wall time, until the
// backend it wraps has posted its reply to the main-thread queue, so that the reply reaches the game in
// the next frame whatever the speed of the machine. The simulator runs thousands of frames a second; a
// real reply would otherwise arrive minutes of game time late, and differently from run to run.
//
// The wrapped backend must post each reply to MainThreadQueue::Main() from its own thread, as the
// embedded backend does, and only the main thread may call.
class LockstepGameBackend final : public GameBackend {
public:
    explicit LockstepGameBackend(std::shared_ptr<GameBackend> backend,
                                 std::chrono::milliseconds patience = std::chrono::seconds(10));

    // Long enough for the slowest answer a backend gives: the in-process one, or a game server's within its
    // connect and read time-outs, a second login for a stale session included.
    static std::chrono::milliseconds PatienceFor(bool overNetwork);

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
    void OnFrame(float seconds) override;

private:
    template <typename Call>
    auto InStep(Call call);

    std::shared_ptr<GameBackend> backend_;
    std::chrono::milliseconds patience_;
};
