#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "platform/game_backend.h"
#include "platform/outbox_file.h"

struct OutboxSettings {
    // Where the unsent changes are kept. Empty: outbox.json in the player's data folder.
    std::filesystem::path file;
    // The wait after the first failed try, in game seconds; it doubles with every failure up to the longest.
    float firstRetrySeconds = 1.0f;
    float longestRetrySeconds = 30.0f;
    // Each write of the file done before the call that asked for it returns, as the simulator's lockstep
    // needs to run a scenario the same every time. The game writes on a thread of its own, so that no
    // frame waits on the disk.
    bool writeOnTheMainThread = false;
};

// Keeps every save and every currency change until the backend has taken it. It stands in front of the
// game's backend; the game's services call it as they would the backend itself.
//
// Writes of player data and currency changes go out one at a time, in the order they were made, each
// written durably to the outbox file in the data folder before it goes and taken out once the backend has
// it. One that fails for a reason a later try may cure (no connection, a server error) stays there, and its
// caller's promise is rejected at once with the backend's message and a note that the change is kept. From
// then on the outbox tries again, in order, after a wait that doubles with each failure, until the backend
// takes it, also after the game restarts. A later write of a key replaces an older unsent write of that key.
// Every currency change carries a transaction id made when it was asked for, so however often it is sent, the
// backend applies it once. A refusal that no try can cure (a bad value, too few coins) drops the change and
// reaches its caller as the backend said it.
//
// Until the first login through it, nothing is sent: kept changes belong to a player, and go only to that
// player. The login's reply, and later reads of player data and balances, show the changes still kept, so
// that the game goes on from what the player last did, not from what the backend last took.
//
// Main thread only, like the game's other callers of the backend.
class OutboxGameBackend final : public GameBackend {
public:
    explicit OutboxGameBackend(std::shared_ptr<GameBackend> backend, OutboxSettings settings = {});
    ~OutboxGameBackend() override;
    OutboxGameBackend(const OutboxGameBackend&) = delete;
    OutboxGameBackend& operator=(const OutboxGameBackend&) = delete;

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

    // Changes not yet taken by the backend, sent or waiting.
    std::size_t PendingCount() const;
    // The outbox file holds what the outbox does: its writes, made off the main thread, are all done.
    bool FileIsCurrent() const;

    // The backend has refused a currency change that the game may already show (the login's reply and
    // every read of balances count the changes kept): `balance` is what the game should show of
    // `currencyCode` now, the backend's last known balance with the changes still kept. Class-wide: the
    // game has one backend, made before the scene that shows the balance.
    static inline engine::Event<OutboxGameBackend, const std::string&, int> BalanceCorrectedEvent;

    // Added to the backend's message when a change is kept for a later try.
    static constexpr const char* KeptNote =
        " The change is kept on this device and sent again until it is taken.";

private:
    struct Core;
    // An add or a subtraction, kept in the outbox until the backend takes it.
    Promise<BackendCurrencyChange> QueueCurrencyChange(OutboxEntry::Kind kind,
                                                       const std::string& currencyCode, int amount,
                                                       const std::string& transactionId);
    static void RaiseBalanceCorrected(const std::string& currencyCode, int balance) {
        BalanceCorrectedEvent.Raise(currencyCode, balance);
    }

    std::shared_ptr<Core> core_;
};
