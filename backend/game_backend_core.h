#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clock.h"
#include "backend/records.h"
#include "backend/result.h"

namespace backend {

class Store;

// What the core accepts. Sizes count bytes.
struct BackendLimits {
    std::size_t maxCustomIdLength = 128;
    std::size_t maxKeyLength = 128;
    std::size_t maxValueBytes = std::size_t{64} * 1024;
    // The largest single add or subtract.
    std::int64_t maxAmount = 1'000'000;
    // No balance rises above this; the game holds balances as 32-bit integers.
    std::int64_t maxBalance = std::numeric_limits<std::int32_t>::max();
};

struct GameBackendOptions {
    std::filesystem::path databaseFile;
    BackendLimits limits;
    // The system clock when left empty.
    std::shared_ptr<const Clock> clock;
    // How long a call waits for another process writing the same file before it fails.
    std::chrono::milliseconds busyTimeout{5000};
    // A file that holds no usable store (a folder, not a database, damaged, or of a newer schema) is
    // refused; with this set it is moved aside untouched instead, its name gaining the time, and a fresh
    // store is made in its place. For a store on a player's device, where nobody else could repair it.
    bool moveUnusableFileAside = false;
};

// Where an unusable store file went, and why it could not be used.
struct MovedAsideStore {
    std::filesystem::path keptAs;
    std::string reason;
};

// The game backend: accounts keyed by a custom id, each with its key/value texts and its balances, and
// the title's data and currencies, kept in one SQLite file. Any number of threads may call it at once;
// each call is one transaction, so a call either happens whole or not at all. Several cores, in one
// process or several, may share a file.
//
// Every call reports failure as an Error (code and message text) and never throws.
class GameBackendCore {
public:
    // Opens the file, creating it and its folder when missing, and brings its schema up to date.
    static Result<std::unique_ptr<GameBackendCore>> Open(GameBackendOptions options);
    ~GameBackendCore();
    GameBackendCore(const GameBackendCore&) = delete;
    GameBackendCore& operator=(const GameBackendCore&) = delete;

    // Logs in the account of `customId`, creating it when there is none and `createAccount` is set; two
    // first logins racing for one custom id create one account. The reply holds everything the game
    // starts with: all player data, all balances with their recharges, all title data.
    Result<LoginReply> LoginWithCustomId(std::string_view customId, bool createAccount);

    // Set when opening moved an unusable file aside (GameBackendOptions::moveUnusableFileAside).
    const std::optional<MovedAsideStore>& MovedAside() const { return movedAside_; }

    // The custom id of the account that saved last, none in a store without accounts. A device that has
    // lost its identifier finds the account it played on with it.
    Result<std::optional<std::string>> LatestCustomId();

    // The player's records of the listed keys (keys never written are absent), or all with no keys.
    Result<PlayerDataMap> GetPlayerData(std::string_view playerId, const std::vector<std::string>& keys);
    // Writes every entry, all or none; keys not listed stay as they are.
    Result<void> UpdatePlayerData(std::string_view playerId, const std::map<std::string, std::string>& data);

    // The title's texts of the listed keys (unknown keys are absent), or all with no keys.
    Result<TitleDataMap> GetTitleData(const std::vector<std::string>& keys);

    // The player's balances of every currency of the title, recharged as of now.
    Result<Inventory> GetInventory(std::string_view playerId);
    // Change the balance by `amount` (1 to maxAmount) in one step on the balance as of now; a subtract
    // below zero or an add above maxBalance is refused and changes nothing.
    Result<CurrencyChange> AddCurrency(std::string_view playerId, std::string_view code, std::int64_t amount);
    Result<CurrencyChange> SubtractCurrency(std::string_view playerId, std::string_view code,
                                            std::int64_t amount);

    // Adds the seed's currencies and title data that the store does not have yet, all or none. Entries
    // already stored are kept as they are, so an operator's edits survive the next start. A new
    // currency reaches existing accounts at its initial balance.
    Result<SeedReport> SeedTitle(const TitleSeed& seed);

private:
    GameBackendCore(GameBackendOptions options, std::unique_ptr<Store> store);

    Result<CurrencyChange> ChangeCurrency(std::string_view playerId, std::string_view code,
                                          std::int64_t amount, bool subtract);
    Inventory InventoryOf(std::int64_t account, TimePoint now);
    std::string NewPlayerId();

    const BackendLimits limits_;
    const std::shared_ptr<const Clock> clock_;
    // One connection, used by one thread at a time.
    std::mutex mutex_;
    std::unique_ptr<Store> store_;
    std::mt19937_64 playerIdRandom_;
    std::optional<MovedAsideStore> movedAside_;
};

}  // namespace backend
