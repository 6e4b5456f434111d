#include "backend/game_backend_core.h"

#include <sqlite3.h>

#include <ctime>
#include <exception>
#include <optional>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "backend/errors.h"
#ifndef THAW_WITHOUT_POSTGRES
#include "backend/postgres/postgres_store.h"
#endif
#include "backend/recharge.h"
#include "backend/sqlite/salvage.h"
#include "backend/sqlite/sqlite_error.h"
#include "backend/sqlite_store.h"
#include "backend/store.h"

namespace backend {

namespace {

constexpr std::size_t kMaxTransactionIdLength = 64;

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

bool IsValidTransactionId(std::string_view id) {
    if (id.empty() || id.size() > kMaxTransactionIdLength) return false;
    for (const char c : id) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '.' || c == '-';
        if (!allowed) return false;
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

StoredBalance RechargedIfRecharging(const BalanceRow& row, TimePoint now) {
    if (!row.currency.recharge) return row.stored;
    return RechargedAsOf(row.stored, *row.currency.recharge, now);
}

// Adds every currency of the seed the store lacks, with a balance for every account; a currency already
// there keeps its definition. Inside the caller's transaction.
template <typename Report>
void AddMissingCurrencies(Store& store, const TitleSeed& seed, TimePoint now, Report& report) {
    for (const CurrencyDefinition& currency : seed.currencies) {
        if (store.InsertCurrencyIfMissing(currency)) {
            store.OpenBalanceForAllAccounts(currency, now);
            report.addedCurrencies.push_back(currency.code);
        } else {
            report.keptCurrencies.push_back(currency.code);
        }
    }
}

}  // namespace

namespace {

// The store on `file`, or why there is none; `unusable` tells a file that holds no usable store from a
// failure that may pass (a busy or full disk, a folder that cannot be written). With `checkWhole`, a store
// that is damaged where only a later read would meet it is unusable too.
std::unique_ptr<Store> OpenStore(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout,
                                 const Clock* checkWholeAt, std::vector<std::string>& repairs,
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
        auto store = std::make_unique<SqliteStore>(file, busyTimeout);
        if (checkWholeAt != nullptr) repairs = store->CheckWhole(checkWholeAt->Now());
        return store;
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
    if (!options.postgresConnection.empty()) {
#ifdef THAW_WITHOUT_POSTGRES
        return StorageFailureError("this build of the backend has no PostgreSQL: leave out its connection");
#else
        try {
            auto store =
                std::make_unique<PostgresStore>(options.postgresConnection, options.postgresConnections);
            return std::unique_ptr<GameBackendCore>(
                new GameBackendCore(std::move(options), std::move(store)));
        } catch (const std::exception& failure) {
            // The connection string may hold a password: the message names the database only by
            // what libpq reports.
            return StorageFailureError(std::string("cannot open the backend's PostgreSQL database: ") +
                                       failure.what());
        }
#endif
    }
    const std::filesystem::path file = options.databaseFile;
    // SQLite would quietly make a throw-away database of an empty name; the game's records need a file.
    if (file.empty()) return StorageFailureError("cannot open the backend database: no file was given");
    std::string failure;
    bool unusable = false;
    const Clock* checkWholeAt = options.moveUnusableFileAside ? options.clock.get() : nullptr;
    std::vector<std::string> repairs;
    std::unique_ptr<Store> store =
        OpenStore(file, options.busyTimeout, checkWholeAt, repairs, failure, unusable);
    std::optional<MovedAsideStore> movedAside;
    if (!store && unusable && options.moveUnusableFileAside) {
        const std::filesystem::path aside = AsideName(file, options.clock->Now());
        if (const std::error_code error = MoveAside(file, aside))
            return StorageFailureError("cannot open the backend database " + file.string() + ": " + failure +
                                       "; it cannot be moved aside either: " + error.message());
        movedAside = MovedAsideStore{aside, failure};
        store = OpenStore(file, options.busyTimeout, checkWholeAt, repairs, failure, unusable);
    }
    if (!store)
        return StorageFailureError("cannot open the backend database " + file.string() + ": " + failure);
    auto core = std::unique_ptr<GameBackendCore>(new GameBackendCore(std::move(options), std::move(store)));
    core->movedAside_ = std::move(movedAside);
    core->repairs_ = std::move(repairs);
    return core;
}

GameBackendCore::GameBackendCore(GameBackendOptions options, std::unique_ptr<Store> store)
    : limits_(options.limits), clock_(std::move(options.clock)), store_(std::move(store)) {}

GameBackendCore::~GameBackendCore() = default;

std::unique_lock<std::mutex> GameBackendCore::OneCallAtATime() {
    if (store_->TakesConcurrentCalls()) return {};
    return std::unique_lock(mutex_);
}

template <class T, class Body>
Result<T> GameBackendCore::Transact(bool write, Body&& body) {
    std::optional<Result<T>> outcome;
    try {
        store_->InTransaction(write ? Store::Access::Write : Store::Access::Read, [&] {
            outcome.reset();
            outcome.emplace(body());
            return outcome->Ok();
        });
    } catch (const StoreUnreachable& failure) {
        return StoreUnavailableError(failure.what());
    } catch (const std::exception& failure) {
        return StorageFailureError(failure.what());
    }
    return std::move(*outcome);
}

Result<LoginReply> GameBackendCore::LoginWithCustomId(std::string_view customId, bool createAccount) {
    if (!IsValidName(customId, limits_.maxCustomIdLength)) {
        return InvalidCustomIdError(customId, limits_.maxCustomIdLength);
    }
    const auto lock = OneCallAtATime();
    const TimePoint now = clock_->Now();
    // `mayCreate`: the account is made here when missing. `opened`: made apart just now, and its
    // balances opened again here, which adds only a currency a seed defined in between.
    const auto login = [&](bool mayCreate, bool opened) {
        // A login that may create takes the write lock before looking, so that of two first logins from
        // one device (here or in another process) the second finds the account the first created.
        return Transact<LoginReply>(mayCreate || opened, [&]() -> Result<LoginReply> {
            LoginReply reply;
            auto account = store_->FindAccountByCustomId(customId);
            if (!account) {
                if (!mayCreate) return AccountNotFoundError(customId);
                const std::string playerId = NewPlayerId();
                account = AccountRow{store_->InsertAccount(customId, playerId, now), playerId};
                store_->OpenBalancesOfAccount(account->id, now);
                reply.newlyCreated = true;
            } else if (opened) {
                store_->OpenBalancesOfAccount(account->id, now);
                reply.newlyCreated = true;
            }
            reply.playerId = account->playerId;
            reply.playerData = store_->ReadAllPlayerData(account->id);
            reply.inventory = InventoryOf(account->id, now);
            reply.titleData = store_->ReadAllTitleData();
            return reply;
        });
    };
    if (!createAccount) return login(false, false);

    // Most logins are of known devices; only a device without an account makes one apart, where the
    // store can (PostgreSQL), then logs in as a known device.
    Result<LoginReply> known = login(false, false);
    if (known || known.GetError().code != ErrorCode::AccountNotFound) return known;
    std::optional<bool> created;
    try {
        created = store_->CreateAccountApart(
            customId, [this] { return NewPlayerId(); }, now);
    } catch (const StoreUnreachable& failure) {
        return StoreUnavailableError(failure.what());
    } catch (const std::exception& failure) {
        return StorageFailureError(failure.what());
    }
    if (!created) return login(true, false);
    return login(false, *created);
}

Result<std::optional<std::string>> GameBackendCore::LatestCustomId() {
    std::lock_guard lock(mutex_);
    return Transact<std::optional<std::string>>(
        false, [&]() -> Result<std::optional<std::string>> { return store_->LatestCustomId(); });
}

Result<PlayerDataMap> GameBackendCore::GetPlayerData(std::string_view playerId,
                                                     const std::vector<std::string>& keys) {
    if (auto error = CheckKeys(keys, limits_)) return *error;
    const auto lock = OneCallAtATime();
    return Transact<PlayerDataMap>(false, [&]() -> Result<PlayerDataMap> {
        const auto account = store_->FindAccountByPlayerId(playerId);
        if (!account) return PlayerNotFoundError(playerId);
        return keys.empty() ? store_->ReadAllPlayerData(*account) : store_->ReadPlayerData(*account, keys);
    });
}

Result<std::int64_t> GameBackendCore::UpdatePlayerData(std::string_view playerId,
                                                       const std::map<std::string, std::string>& data) {
    if (auto error = CheckEntries(data, limits_)) return *error;
    const auto lock = OneCallAtATime();
    const TimePoint now = clock_->Now();
    return Transact<std::int64_t>(true, [&]() -> Result<std::int64_t> {
        const auto account = store_->FindAccountByPlayerId(playerId);
        if (!account) return PlayerNotFoundError(playerId);
        for (const auto& [key, value] : data) store_->WritePlayerData(*account, key, value, now);
        // Counted in the write's own transaction: the version this write made, whatever comes after.
        return store_->PlayerDataVersion(*account);
    });
}

Result<TitleDataMap> GameBackendCore::GetTitleData(const std::vector<std::string>& keys) {
    if (auto error = CheckKeys(keys, limits_)) return *error;
    const auto lock = OneCallAtATime();
    return Transact<TitleDataMap>(false, [&]() -> Result<TitleDataMap> {
        return keys.empty() ? store_->ReadAllTitleData() : store_->ReadTitleData(keys);
    });
}

Result<Inventory> GameBackendCore::GetInventory(std::string_view playerId) {
    const auto lock = OneCallAtATime();
    const TimePoint now = clock_->Now();
    return Transact<Inventory>(false, [&]() -> Result<Inventory> {
        const auto account = store_->FindAccountByPlayerId(playerId);
        if (!account) return PlayerNotFoundError(playerId);
        return InventoryOf(*account, now);
    });
}

Result<CurrencyChange> GameBackendCore::AddCurrency(std::string_view playerId, std::string_view code,
                                                    std::int64_t amount, std::string_view transactionId) {
    return ChangeCurrency(playerId, code, amount, false, transactionId);
}

Result<CurrencyChange> GameBackendCore::SubtractCurrency(std::string_view playerId, std::string_view code,
                                                         std::int64_t amount,
                                                         std::string_view transactionId) {
    return ChangeCurrency(playerId, code, amount, true, transactionId);
}

Result<CurrencyChange> GameBackendCore::ChangeCurrency(std::string_view playerId, std::string_view code,
                                                       std::int64_t amount, bool subtract,
                                                       std::string_view transactionId) {
    if (amount < 1 || amount > limits_.maxAmount) return InvalidAmountError(amount, limits_.maxAmount);
    if (!transactionId.empty() && !IsValidTransactionId(transactionId)) {
        return InvalidTransactionIdError(transactionId, kMaxTransactionIdLength);
    }
    const auto lock = OneCallAtATime();
    const TimePoint now = clock_->Now();
    return Transact<CurrencyChange>(true, [&]() -> Result<CurrencyChange> {
        const auto account = store_->FindAccountByPlayerId(playerId);
        if (!account) return PlayerNotFoundError(playerId);
        // A repeat of a change the player already made (its reply was lost on the way) gets the first
        // reply again; the id is looked up in the same transaction as the change it guards.
        if (!transactionId.empty()) {
            if (auto earlier = store_->FindCurrencyTransaction(*account, transactionId)) return *earlier;
        }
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
        const CurrencyChange reply{std::string(code), changed.balance, subtract ? -amount : amount};
        if (!transactionId.empty()) store_->RecordCurrencyTransaction(*account, transactionId, reply, now);
        return reply;
    });
}

Result<SeedReport> GameBackendCore::SeedTitle(const TitleSeed& seed) {
    if (auto error = CheckSeed(seed, limits_)) return *error;
    const auto lock = OneCallAtATime();
    const TimePoint now = clock_->Now();
    return Transact<SeedReport>(true, [&]() -> Result<SeedReport> {
        SeedReport report;
        AddMissingCurrencies(*store_, seed, now, report);
        for (const auto& [key, value] : seed.titleData) {
            if (store_->InsertTitleDataIfMissing(key, value, now)) {
                store_->WriteTitleSeedValue(key, value);
                report.addedTitleKeys.push_back(key);
            } else {
                report.keptTitleKeys.push_back(key);
            }
        }
        return report;
    });
}

Result<TitleUpdateReport> GameBackendCore::UpdateTitle(const TitleSeed& seed) {
    if (auto error = CheckSeed(seed, limits_)) return *error;
    const auto lock = OneCallAtATime();
    const TimePoint now = clock_->Now();
    return Transact<TitleUpdateReport>(true, [&]() -> Result<TitleUpdateReport> {
        TitleUpdateReport report;
        AddMissingCurrencies(*store_, seed, now, report);
        const TitleDataMap stored = store_->ReadAllTitleData();
        for (const auto& [key, value] : seed.titleData) {
            const auto current = stored.find(key);
            const std::optional<std::string> lastSeed = store_->ReadTitleSeedValue(key);
            if (current == stored.end()) {
                store_->WriteTitleData(key, value, now);
                report.addedTitleKeys.push_back(key);
            } else if (current->second == value) {
                report.unchangedTitleKeys.push_back(key);
            } else if (lastSeed && current->second == *lastSeed) {
                store_->WriteTitleData(key, value, now);
                report.updatedTitleKeys.push_back(key);
            } else {
                // The operator's text: neither the old seed's nor the new one's.
                report.keptTitleKeys.push_back(key);
            }
            store_->WriteTitleSeedValue(key, value);
        }
        return report;
    });
}

Result<RecoveryReport> GameBackendCore::RecoverRecordsFrom(const std::filesystem::path& damagedFile) {
    const sqlite::SalvagedRecords salvaged = sqlite::SalvageRecords(damagedFile);
    const auto lock = OneCallAtATime();
    const TimePoint now = clock_->Now();
    return Transact<RecoveryReport>(true, [&]() -> Result<RecoveryReport> {
        RecoveryReport report;
        report.lost = salvaged.lost;
        // The damaged file's account ids, to this store's.
        std::map<std::int64_t, std::int64_t> accounts;
        for (const auto& account : salvaged.accounts) {
            if (!IsValidName(account.customId, limits_.maxCustomIdLength) || account.playerId.empty() ||
                store_->FindAccountByCustomId(account.customId) || store_->PlayerIdTaken(account.playerId)) {
                report.lost.push_back("the account of " + QuotedForMessage(account.customId) +
                                      " does not read as one");
                continue;
            }
            const std::int64_t id =
                store_->InsertAccount(account.customId, account.playerId, account.createdAt);
            store_->OpenBalancesOfAccount(id, now);
            accounts[account.id] = id;
            ++report.accounts;
        }
        std::size_t orphans = 0;
        for (const auto& data : salvaged.playerData) {
            const auto account = accounts.find(data.account);
            if (account == accounts.end()) {
                ++orphans;
            } else if (!IsValidName(data.key, limits_.maxKeyLength) ||
                       data.value.size() > limits_.maxValueBytes) {
                report.lost.push_back("the record " + QuotedForMessage(data.key) + " does not read as one");
            } else {
                // Its count of writes starts again; its time stays, so the latest account is still the
                // latest.
                store_->WritePlayerData(account->second, data.key, data.value, data.updatedAt);
                ++report.playerData;
            }
        }
        if (orphans > 0)
            report.lost.push_back(std::to_string(orphans) + " records of accounts that cannot be read");
        for (const auto& balance : salvaged.balances) {
            const auto account = accounts.find(balance.account);
            if (account == accounts.end()) continue;
            if (!store_->FindCurrency(balance.code)) {
                report.lost.push_back("a balance of " + QuotedForMessage(balance.code) +
                                      ", a currency the title no longer has");
            } else if (balance.stored.balance < 0 || balance.stored.balance > limits_.maxBalance) {
                report.lost.push_back("a " + balance.code + " balance of " +
                                      std::to_string(balance.stored.balance) +
                                      ", beyond what a balance may hold");
            } else {
                store_->WriteBalance(account->second, balance.code, balance.stored);
                ++report.balances;
            }
        }
        for (const auto& transaction : salvaged.transactions) {
            const auto account = accounts.find(transaction.account);
            if (account == accounts.end() || !IsValidTransactionId(transaction.transactionId)) continue;
            store_->RecordCurrencyTransaction(account->second, transaction.transactionId, transaction.change,
                                              transaction.createdAt);
        }
        return report;
    });
}

Result<void> GameBackendCore::SetTitleData(std::string_view key, std::string_view value) {
    if (!IsValidName(key, limits_.maxKeyLength)) return InvalidKeyError(key, limits_.maxKeyLength);
    if (value.size() > limits_.maxValueBytes)
        return ValueTooLargeError(key, value.size(), limits_.maxValueBytes);
    const auto lock = OneCallAtATime();
    const TimePoint now = clock_->Now();
    return Transact<void>(true, [&]() -> Result<void> {
        store_->WriteTitleData(key, value, now);
        return {};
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
    // The system's generator, so that ids cannot be guessed from one another or from the time of start.
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string id;
    do {
        unsigned char bytes[8];
        if (getentropy(bytes, sizeof bytes) != 0) throw std::runtime_error("no random bytes for a player id");
        id.clear();
        for (const unsigned char byte : bytes) {
            id += kDigits[byte >> 4];
            id += kDigits[byte & 0xF];
        }
    } while (store_->PlayerIdTaken(id));
    return id;
}

}  // namespace backend
