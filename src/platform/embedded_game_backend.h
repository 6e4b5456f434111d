#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/clock.h"
#include "backend/title_update.h"
#include "platform/game_backend.h"

struct EmbeddedGameBackendSettings {
    // The store. Empty: backend.sqlite3 in the player's data directory, as it is when the backend is made.
    std::filesystem::path databaseFile;
    // The title's currencies and data, added to the store on first use. Empty: Backend/ in the assets.
    std::filesystem::path seedFolder;
    // Where recharges and update times read the time; the system clock when empty.
    std::shared_ptr<const backend::Clock> clock;
    // Why the store's text of a title-data key cannot be used, if it cannot: such a text is put back as the
    // seed gives it. Empty: every text must be JSON.
    backend::TitleDataFault titleDataFault;
};

// The game's backend on this device: the backend core in-process, on a SQLite file in the player's data
// directory. The calls run one after another on a worker thread of their own, and each reply reaches
// its promise through the main-thread queue on a later frame than the call, as a network reply would.
//
// The store is opened, and seeded with the title, by the first call; if that fails the call is rejected
// with the reason and the next call tries again, so the game's "try again" also retries the store.
class EmbeddedGameBackend final : public GameBackend {
public:
    explicit EmbeddedGameBackend(EmbeddedGameBackendSettings settings = {});
    // Lets the calls already made finish, so no write the game asked for is dropped at exit.
    ~EmbeddedGameBackend() override;
    EmbeddedGameBackend(const EmbeddedGameBackend&) = delete;
    EmbeddedGameBackend& operator=(const EmbeddedGameBackend&) = delete;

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

    // A test switch: while unreachable, every call made fails with UnreachableMessage, as when the server
    // is down. Calls already made are not affected.
    void SetReachable(bool reachable);

    static constexpr const char* UnreachableMessage = "The game backend cannot be reached.";
    static constexpr const char* NotLoggedInMessage = "Nobody is logged in to the game backend.";

private:
    class Worker;

    template <typename T, typename Work>
    Promise<T> Submit(Work work);
    // An add, or with `subtract` a subtraction: the two differ only in the core's call and the sign.
    Promise<BackendCurrencyChange> ChangeCurrency(const std::string& currencyCode, int amount,
                                                  const std::string& transactionId, bool subtract);

    std::atomic<bool> reachable_ = true;
    std::unique_ptr<Worker> worker_;
};
