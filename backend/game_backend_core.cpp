#include "backend/game_backend_core.h"

#include <sqlite3.h>

#include <ctime>
#include <exception>
#include <optional>
#include <system_error>
#include <utility>

#include "backend/errors.h"
#include "backend/recharge.h"
#include "backend/sqlite/sqlite_error.h"
#include "backend/store.h"

namespace backend {

namespace {

using sqlite::Transaction;

bool HasControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

bool IsValidName(std::string_view text, std::size_t maxLength) {
    return !text.empty() && text.size() <= maxLength && !HasControlCharacter(text);
}

bool IsValidCurrencyCode(std::string_view code) {
    if (code.size() != 2) return false;
    for (const char c : code) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

std::optional<Error> CheckKeys(const std::vector<std::string>& keys, const BackendLimits& limits) {
    for (const std::string& key : keys) {
        if (!IsValidName(key, limits.maxKeyLength)) return InvalidKeyError(key, limits.maxKeyLength);
    }
    return std::nullopt;
}

std::optional<Error> CheckEntries(const std::map<std::string, std::string>& entries,
                                  const BackendLimits& limits) {
    for (const auto& [key, value] : entries) {
        if (!IsValidName(key, limits.maxKeyLength)) return InvalidKeyError(key, limits.maxKeyLength);
        if (value.size() > limits.maxValueBytes)
            return ValueTooLargeError(key, value.size(), limits.maxValueBytes);
    }
    return std::nullopt;
}

std::optional<Error> CheckCurrencyDefinition(const CurrencyDefinition& currency,
                                             const BackendLimits& limits) {
    const std::string where = "currency " + QuotedForMessage(currency.code);
    const std::string balanceRange = "between 0 and " + std::to_string(limits.maxBalance);
    if (!IsValidCurrencyCode(currency.code)) {
        return InvalidTitleSeedError(where, "the code must be two upper-case letters or digits");
    }
    if (currency.initialBalance < 0 || currency.initialBalance > limits.maxBalance) {
        return InvalidTitleSeedError(where, "the initial balance must be " + balanceRange);
    }
    if (currency.recharge) {
        if (currency.recharge->interval.count() <= 0) {
            return InvalidTitleSeedError(where, "the recharge interval must be at least one second");
        }
        if (currency.recharge->max < 0 || currency.recharge->max > limits.maxBalance) {
            return InvalidTitleSeedError(where, "the recharge maximum must be " + balanceRange);
        }
    }
    return std::nullopt;
}

std::optional<Error> CheckSeed(const TitleSeed& seed, const BackendLimits& limits) {
    std::map<std::string_view, int> seen;
    for (const CurrencyDefinition& currency : seed.currencies) {
        if (auto error = CheckCurrencyDefinition(currency, limits)) return error;
        if (++seen[currency.code] > 1) {
            return InvalidTitleSeedError("currency " + QuotedForMessage(currency.code), "defined twice");
        }
    }
    for (const auto& [key, value] : seed.titleData) {
        const std::string where = "title data " + QuotedForMessage(key);
        if (!IsValidName(key, limits.maxKeyLength)) {
            return InvalidTitleSeedError(where, InvalidKeyError(key, limits.maxKeyLength).message);
        }
        if (value.size() > limits.maxValueBytes) {
            return InvalidTitleSeedError(where,
                                         ValueTooLargeError(key, value.size(), limits.maxValueBytes).message);
        }
    }
    return std::nullopt;
}

// Runs one call against the store; whatever the store throws comes back as a StorageFailure.
template <class T, class Body>
Result<T> Guarded(Body&& body) {
    try {
        return body();
    } catch (const std::exception& failure) {
        return StorageFailureError(failure.what());
    }
}

StoredBalance RechargedIfRecharging(const BalanceRow& row, TimePoint now) {
    if (!row.currency.recharge) return row.stored;
    return RechargedAsOf(row.stored, *row.currency.recharge, now);
}

}  // namespace

namespace {

// The store on `file`, or why there is none; `unusable` tells a file that holds no usable store from a
// failure that may pass (a busy or full disk, a folder that cannot be written).
std::unique_ptr<Store> OpenStore(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout,
                                 std::string& failure, bool& unusable) {
    unusable = false;
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        unusable = true;
        failure = "it is a folder";
        return nullptr;
    }
    try {
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
        return std::make_unique<Store>(file, busyTimeout);
    } catch (const sqlite::SqliteError& sqliteFailure) {
        const int primary = sqliteFailure.ResultCode() & 0xFF;
        unusable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
        failure = sqliteFailure.what();
    } catch (const UnusableStoreFile& fileFailure) {
        unusable = true;
        failure = fileFailure.what();
    } catch (const std::exception& otherFailure) {
        failure = otherFailure.what();
    }
    return nullptr;
}

// "backend.sqlite3" -> "backend.20261225T031500Z.sqlite3", with a counter when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file, TimePoint now) {
    const std::time_t seconds = now.time_since_epoch().count();
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.stem().string() + "." + stamp;
    std::filesystem::path aside = file;
    aside.replace_filename(base + file.extension().string());
    for (int counter = 2; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++counter)
        aside.replace_filename(base + "-" + std::to_string(counter) + file.extension().string());
    return aside;
}

// Moves the file and its write-ahead log and index, which belong to it and must not meet a new file.
std::error_code MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) return error;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path part = file.string() + suffix;
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::symlink_status(part, ignored)))
            std::filesystem::rename(part, aside.string() + suffix, error);
        if (error) return error;
    }
    return {};
}

}  // namespace

Result<std::unique_ptr<GameBackendCore>> GameBackendCore::Open(GameBackendOptions options) {
    if (!options.clock) options.clock = std::make_shared<SystemClock>();
    const std::filesystem::path file = options.databaseFile;
    // SQLite would quietly make a throw-away database of an empty name; the game's records need a file.
    if (file.empty()) return StorageFailureError("cannot open the backend database: no file was given");
    std::string failure;
    bool unusable = false;
    std::unique_ptr<Store> store = OpenStore(file, options.busyTimeout, failure, unusable);
    std::optional<MovedAsideStore> movedAside;
    if (!store && unusable && options.moveUnusableFileAside) {
        const std::filesystem::path aside = AsideName(file, options.clock->Now());
        if (const std::error_code error = MoveAside(file, aside))
            return StorageFailureError("cannot open the backend database " + file.string() + ": " + failure +
                                       "; it cannot be moved aside either: " + error.message());
        movedAside = MovedAsideStore{aside, failure};
        store = OpenStore(file, options.busyTimeout, failure, unusable);
    }
    if (!store)
        return StorageFailureError("cannot open the backend database " + file.string() + ": " + failure);
    auto core = std::unique_ptr<GameBackendCore>(new GameBackendCore(std::move(options), std::move(store)));
    core->movedAside_ = std::move(movedAside);
    return core;
}

GameBackendCore::GameBackendCore(GameBackendOptions options, std::unique_ptr<Store> store)
    : limits_(options.limits),
      clock_(std::move(options.clock)),
      store_(std::move(store)),
      playerIdRandom_(std::random_device{}()) {}

GameBackendCore::~GameBackendCore() = default;

Result<LoginReply> GameBackendCore::LoginWithCustomId(std::string_view customId, bool createAccount) {
    if (!IsValidName(customId, limits_.maxCustomIdLength)) {
        return InvalidCustomIdError(customId, limits_.maxCustomIdLength);
    }
    std::lock_guard lock(mutex_);
    return Guarded<LoginReply>([&]() -> Result<LoginReply> {
        const TimePoint now = clock_->Now();
        // A login that may create takes the write lock before looking, so that of two first logins from
        // one device (here or in another process) the second finds the account the first created.
        Transaction transaction(store_->Database(),
                                createAccount ? Transaction::Kind::Write : Transaction::Kind::Read);
        LoginReply reply;
        auto account = store_->FindAccountByCustomId(customId);
        if (!account) {
            if (!createAccount) return AccountNotFoundError(customId);
            const std::string playerId = NewPlayerId();
            account = AccountRow{store_->InsertAccount(customId, playerId, now), playerId};
            store_->OpenBalancesOfAccount(account->id, now);
            reply.newlyCreated = true;
        }
        reply.playerId = account->playerId;
        reply.playerData = store_->ReadAllPlayerData(account->id);
        reply.inventory = InventoryOf(account->id, now);
        reply.titleData = store_->ReadAllTitleData();
        transaction.Commit();
        return reply;
    });
}

Result<std::optional<std::string>> GameBackendCore::LatestCustomId() {
    std::lock_guard lock(mutex_);
    return Guarded<std::optional<std::string>>([&]() -> Result<std::optional<std::string>> {
        Transaction transaction(store_->Database(), Transaction::Kind::Read);
        std::optional<std::string> customId = store_->LatestCustomId();
        transaction.Commit();
        return customId;
    });
}

Result<PlayerDataMap> GameBackendCore::GetPlayerData(std::string_view playerId,
                                                     const std::vector<std::string>& keys) {
    if (auto error = CheckKeys(keys, limits_)) return *error;
    std::lock_guard lock(mutex_);
    return Guarded<PlayerDataMap>([&]() -> Result<PlayerDataMap> {
        Transaction transaction(store_->Database(), Transaction::Kind::Read);
        const auto account = store_->FindAccountByPlayerId(playerId);
        if (!account) return PlayerNotFoundError(playerId);
        PlayerDataMap data =
            keys.empty() ? store_->ReadAllPlayerData(*account) : store_->ReadPlayerData(*account, keys);
        transaction.Commit();
        return data;
    });
}

Result<void> GameBackendCore::UpdatePlayerData(std::string_view playerId,
                                               const std::map<std::string, std::string>& data) {
    if (auto error = CheckEntries(data, limits_)) return *error;
    std::lock_guard lock(mutex_);
    return Guarded<void>([&]() -> Result<void> {
        const TimePoint now = clock_->Now();
        Transaction transaction(store_->Database(), Transaction::Kind::Write);
        const auto account = store_->FindAccountByPlayerId(playerId);
        if (!account) return PlayerNotFoundError(playerId);
        for (const auto& [key, value] : data) store_->WritePlayerData(*account, key, value, now);
        transaction.Commit();
        return {};
    });
}

Result<TitleDataMap> GameBackendCore::GetTitleData(const std::vector<std::string>& keys) {
    if (auto error = CheckKeys(keys, limits_)) return *error;
    std::lock_guard lock(mutex_);
    return Guarded<TitleDataMap>([&]() -> Result<TitleDataMap> {
        Transaction transaction(store_->Database(), Transaction::Kind::Read);
        TitleDataMap data = keys.empty() ? store_->ReadAllTitleData() : store_->ReadTitleData(keys);
        transaction.Commit();
        return data;
    });
}

Result<Inventory> GameBackendCore::GetInventory(std::string_view playerId) {
    std::lock_guard lock(mutex_);
    return Guarded<Inventory>([&]() -> Result<Inventory> {
        const TimePoint now = clock_->Now();
        Transaction transaction(store_->Database(), Transaction::Kind::Read);
        const auto account = store_->FindAccountByPlayerId(playerId);
        if (!account) return PlayerNotFoundError(playerId);
        Inventory inventory = InventoryOf(*account, now);
        transaction.Commit();
        return inventory;
    });
}

Result<CurrencyChange> GameBackendCore::AddCurrency(std::string_view playerId, std::string_view code,
                                                    std::int64_t amount) {
    return ChangeCurrency(playerId, code, amount, false);
}

Result<CurrencyChange> GameBackendCore::SubtractCurrency(std::string_view playerId, std::string_view code,
                                                         std::int64_t amount) {
    return ChangeCurrency(playerId, code, amount, true);
}

Result<CurrencyChange> GameBackendCore::ChangeCurrency(std::string_view playerId, std::string_view code,
                                                       std::int64_t amount, bool subtract) {
    if (amount < 1 || amount > limits_.maxAmount) return InvalidAmountError(amount, limits_.maxAmount);
    std::lock_guard lock(mutex_);
    return Guarded<CurrencyChange>([&]() -> Result<CurrencyChange> {
        const TimePoint now = clock_->Now();
        Transaction transaction(store_->Database(), Transaction::Kind::Write);
        const auto account = store_->FindAccountByPlayerId(playerId);
        if (!account) return PlayerNotFoundError(playerId);
        const auto row = store_->ReadBalance(*account, code);
        if (!row) return UnknownCurrencyError(code);

        // The change applies to the balance as of now, recharges included; the recharge is written
        // down with it so that the interval in progress is not lost.
        const StoredBalance current = RechargedIfRecharging(*row, now);
        // Both balances and the amount are far below the 64-bit range, so these sums cannot overflow.
        if (subtract && current.balance < amount)
            return InsufficientFundsError(code, current.balance, amount);
        if (!subtract && current.balance > limits_.maxBalance - amount) {
            return BalanceLimitExceededError(code, current.balance, amount, limits_.maxBalance);
        }
        StoredBalance changed{subtract ? current.balance - amount : current.balance + amount, std::nullopt};
        if (row->currency.recharge) {
            changed.rechargeFrom =
                RechargeFromAfterChange(changed.balance, current, *row->currency.recharge, now);
        }
        store_->WriteBalance(*account, code, changed);
        transaction.Commit();
        return CurrencyChange{std::string(code), changed.balance};
    });
}

Result<SeedReport> GameBackendCore::SeedTitle(const TitleSeed& seed) {
    if (auto error = CheckSeed(seed, limits_)) return *error;
    std::lock_guard lock(mutex_);
    return Guarded<SeedReport>([&]() -> Result<SeedReport> {
        const TimePoint now = clock_->Now();
        Transaction transaction(store_->Database(), Transaction::Kind::Write);
        SeedReport report;
        for (const CurrencyDefinition& currency : seed.currencies) {
            if (store_->InsertCurrencyIfMissing(currency)) {
                store_->OpenBalanceForAllAccounts(currency, now);
                report.addedCurrencies.push_back(currency.code);
            } else {
                report.keptCurrencies.push_back(currency.code);
            }
        }
        for (const auto& [key, value] : seed.titleData) {
            auto& list = store_->InsertTitleDataIfMissing(key, value, now) ? report.addedTitleKeys
                                                                           : report.keptTitleKeys;
            list.push_back(key);
        }
        transaction.Commit();
        return report;
    });
}

Inventory GameBackendCore::InventoryOf(std::int64_t account, TimePoint now) {
    Inventory inventory;
    for (const BalanceRow& row : store_->ReadBalances(account)) {
        const StoredBalance current = RechargedIfRecharging(row, now);
        inventory.balances[row.currency.code] = current.balance;
        if (row.currency.recharge) {
            inventory.recharges[row.currency.code] = RechargeInfoOf(current, *row.currency.recharge, now);
        }
    }
    return inventory;
}

std::string GameBackendCore::NewPlayerId() {
    // Random rather than counted, so that one player's id tells nothing about another's.
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string id;
    do {
        std::uint64_t bits = playerIdRandom_();
        id.assign(16, '0');
        for (char& digit : id) {
            digit = kDigits[bits & 0xF];
            bits >>= 4;
        }
    } while (store_->PlayerIdTaken(id));
    return id;
}

}  // namespace backend
