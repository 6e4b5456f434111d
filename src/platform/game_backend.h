#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "platform/promise.h"

using BackendTime = std::chrono::system_clock::time_point;

// One value of the player's key/value store, as the backend keeps it.
struct BackendDataRecord {
    std::string value;
    BackendTime lastUpdated;

    bool operator==(const BackendDataRecord&) const = default;
};

// When the backend next recharges a currency, and up to what balance. Only recharging currencies have one;
// a balance at or above its maximum has no next recharge time and 0 seconds to go.
struct BackendCurrencyRecharge {
    std::optional<BackendTime> rechargeTime;
    int rechargeMax = 0;
    int secondsToRecharge = 0;

    bool operator==(const BackendCurrencyRecharge&) const = default;
};

// The player's currencies: balance by currency code, one entry for every currency of the title, and the
// recharge of those that recharge.
struct BackendInventory {
    engine::OrderedMap<int> balances;
    engine::OrderedMap<BackendCurrencyRecharge> recharges;
};

struct BackendLoginRequest {
    // The device's identifier: the same text on every start of this device.
    std::string customId;
    // Make the account on a first login instead of refusing an unknown identifier.
    bool createAccount = true;
};

// Everything a start needs, in one reply.
struct BackendLoginReply {
    std::string playerId;
    bool newlyCreated = false;
    engine::OrderedMap<BackendDataRecord> playerData;
    BackendInventory inventory;
    engine::OrderedMap<std::string> titleData;
};

// The reply to adding to or subtracting from a currency: the currency and its balance afterwards.
struct BackendCurrencyChange {
    std::string currencyCode;
    int balance = 0;
};

// The hosted game backend as the game's services see it. Every call returns at once; its reply, or the
// backend's error message, arrives later through the returned promise, on the main thread. Calls after the
// login act on the logged-in player; before it they are rejected.
class GameBackend {
public:
    virtual ~GameBackend() = default;

    virtual Promise<BackendLoginReply> LoginWithCustomId(const BackendLoginRequest& request) = 0;
    // The player's records under `keys` (every key when the list is empty); keys without a record are
    // left out of the reply.
    virtual Promise<engine::OrderedMap<BackendDataRecord>> GetPlayerData(
        const std::vector<std::string>& keys) = 0;
    // Writes every entry of `data`, key to text; keys not named stay as they are.
    virtual Promise<void> UpdatePlayerData(const engine::OrderedMap<std::string>& data) = 0;
    // The title's data under `keys` (every key when the list is empty); unknown keys are left out.
    virtual Promise<engine::OrderedMap<std::string>> GetTitleData(const std::vector<std::string>& keys) = 0;
    virtual Promise<BackendInventory> GetInventory() = 0;
    // `amount` must be positive; a subtraction below zero is refused and changes nothing. A change that
    // carries a `transactionId` (1 to 64 of A-Z, a-z, 0-9, '_', '.', '-') is applied once however often it
    // is sent: a repeat gets the first reply. Empty: no id, every call applies.
    virtual Promise<BackendCurrencyChange> AddVirtualCurrency(const std::string& currencyCode, int amount,
                                                              const std::string& transactionId) = 0;
    virtual Promise<BackendCurrencyChange> SubtractVirtualCurrency(const std::string& currencyCode,
                                                                   int amount,
                                                                   const std::string& transactionId) = 0;

    // Game time passing, once a frame, on the main thread (the main-thread pump calls it), for a backend
    // that waits between tries. Others have nothing to do.
    virtual void OnFrame(float seconds);

    // The backend the services call. Until one is set, and after SetInstance(nullptr), every call is
    // rejected with UnavailableMessage, as when there is no connection.
    static GameBackend& Instance();
    static void SetInstance(std::shared_ptr<GameBackend> backend);

    static constexpr const char* UnavailableMessage = "The game backend is not available.";
};
