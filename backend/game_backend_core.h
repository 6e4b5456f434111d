#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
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
    // The SQLite file, unless `postgresConnection` is set.
    std::filesystem::path databaseFile;
    // A PostgreSQL connection string (a "postgresql://" address or "key=value" settings, as libpq reads
    // them). When set, the core keeps its data there instead of in `databaseFile`, and any number of
    // cores, in one process or on many machines, may share the database.
    std::string postgresConnection;
    // Connections to PostgreSQL: that many calls run at once. (SQLite writes through one connection, the
    // writes of all threads waiting at one moment in one transaction, and reads on connections of their own.)
    int postgresConnections = 1;
    BackendLimits limits;
    // The system clock when left empty.
    std::shared_ptr<const Clock> clock;
    // How long a call waits for another process writing the same SQLite file before it fails.
    std::chrono::milliseconds busyTimeout{5000};
    // A SQLite file that holds no usable store (a folder, not a database, damaged, or of a newer schema)
    // is refused; with this set it is moved aside untouched instead, its name gaining the time, and a
    // fresh store is made in its place. For a store on a player's device, where nobody else could repair
    // it; a PostgreSQL database is its operator's and is never moved.
    // With it set, the store is also read whole when opened (every page and table), so that damage a later
    // read would meet is found at the start.
    bool moveUnusableFileAside = false;
};

// Where an unusable store file went, and why it could not be used.
struct MovedAsideStore {
    std::filesystem::path keptAs;
    std::string reason;
};

// What a fresh store took over from a damaged one (GameBackendCore::RecoverRecordsFrom).
struct RecoveryReport {
    std::size_t accounts = 0;
    std::size_t playerData = 0;
    std::size_t balances = 0;
    // What was left behind, one line each, for the log.
    std::vector<std::string> lost;
};

// The game backend: accounts keyed by a custom id, each with its key/value texts and its balances, and
// the title's data and currencies, kept in a Store (one SQLite file, or a PostgreSQL database). Any number of
// threads may call it at once; each call is one transaction, so a call either happens whole or not at all.
// Several cores, in one process or several, may share a file.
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
    // What opening repaired in the store read whole (GameBackendOptions::moveUnusableFileAside).
    const std::vector<std::string>& Repairs() const { return repairs_; }

    // Takes over into this store every account of `damagedFile` (a SQLite file moved aside, see
    // MovedAside) that still reads, with its custom id and player id, so that its device logs in to it
    // again; and of those accounts every player-data record, every balance of a currency this store
    // defines and every currency transaction that still reads cleanly. A balance that is lost starts at
    // its opening amount. Call it once the title is seeded, so that the balances have their currencies.
    // `damagedFile` is only read, from a copy. All or none.
    Result<RecoveryReport> RecoverRecordsFrom(const std::filesystem::path& damagedFile);

    // The custom id of the account that saved last, none in a store without accounts. A device that has
    // lost its identifier finds the account it played on with it.
    Result<std::optional<std::string>> LatestCustomId();

    // The player's records of the listed keys (keys never written are absent), or all with no keys.
    Result<PlayerDataMap> GetPlayerData(std::string_view playerId, const std::vector<std::string>& keys);
    // Writes every entry, all or none; keys not listed stay as they are. Returns the player's data
    // version as this write left it: the count of every key write the player's data has had.
    Result<std::int64_t> UpdatePlayerData(std::string_view playerId,
                                          const std::map<std::string, std::string>& data);

    // The title's texts of the listed keys (unknown keys are absent), or all with no keys.
    Result<TitleDataMap> GetTitleData(const std::vector<std::string>& keys);

    // The player's balances of every currency of the title, recharged as of now.
    Result<Inventory> GetInventory(std::string_view playerId);
    // Change the balance by `amount` (1 to maxAmount) in one step on the balance as of now; a subtract
    // below zero or an add above maxBalance is refused and changes nothing. A change sent with a
    // `transactionId` (1 to 64 of A-Z a-z 0-9 _ . -) is applied once per player: a repeat of a known id
    // returns the reply of the first, whatever it asks, and changes nothing. A refused change is not
    // remembered, so it may be sent again. An empty id asks for no such memory.
    Result<CurrencyChange> AddCurrency(std::string_view playerId, std::string_view code, std::int64_t amount,
                                       std::string_view transactionId = {});
    Result<CurrencyChange> SubtractCurrency(std::string_view playerId, std::string_view code,
                                            std::int64_t amount, std::string_view transactionId = {});

    // Adds the seed's currencies and title data that the store does not have yet, all or none. Entries
    // already stored are kept as they are, so an operator's edits survive the next start. A new
    // currency reaches existing accounts at its initial balance.
    Result<SeedReport> SeedTitle(const TitleSeed& seed);

    // Brings the title up to a new seed, three ways for each title-data key: a text still equal to what
    // the last seed gave it takes the new seed's text, a text the operator changed is kept, a key the
    // store lacks is added. Currencies the store lacks are added; defined ones are kept. All or none.
    Result<TitleUpdateReport> UpdateTitle(const TitleSeed& seed);

    // The operator's own write of one title-data text; the next seed keeps it.
    Result<void> SetTitleData(std::string_view key, std::string_view value);

private:
    GameBackendCore(GameBackendOptions options, std::unique_ptr<Store> store);

    Result<CurrencyChange> ChangeCurrency(std::string_view playerId, std::string_view code,
                                          std::int64_t amount, bool subtract, std::string_view transactionId);
    // Runs `body` as one transaction of the store; whatever the store throws comes back as a
    // StorageFailure, and an error returned by `body` rolls the transaction back.
    template <class T, class Body>
    Result<T> Transact(bool write, Body&& body);
    Inventory InventoryOf(std::int64_t account, TimePoint now);
    std::string NewPlayerId();

    const BackendLimits limits_;
    const std::shared_ptr<const Clock> clock_;
    // Taken by every call when the store has one connection only, used by one thread at a time.
    std::unique_lock<std::mutex> OneCallAtATime();
    std::mutex mutex_;
    std::unique_ptr<Store> store_;
    std::optional<MovedAsideStore> movedAside_;
    std::vector<std::string> repairs_;
};

}  // namespace backend
