#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clock.h"
#include "backend/recharge.h"
#include "backend/records.h"
#include "backend/sqlite/database.h"

namespace backend {

struct AccountRow {
    std::int64_t id = 0;
    std::string playerId;
};

struct BalanceRow {
    CurrencyDefinition currency;
    StoredBalance stored;
};

// A file that holds no store this build can use: not a database, damaged, or of a newer schema.
class UnusableStoreFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The backend's SQLite file and every query on it. Opening sets the file up for safe concurrent use
// and brings its schema to the latest version. The queries assume the caller holds a transaction
// where several of them must agree; they throw sqlite::SqliteError (or UnusableStoreFile for a file of a
// newer schema), which the core turns into results.
class Store {
public:
    Store(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout);

    sqlite::Database& Database() { return db_; }
    int SchemaVersion();

    std::optional<AccountRow> FindAccountByCustomId(std::string_view customId);
    std::optional<std::int64_t> FindAccountByPlayerId(std::string_view playerId);
    // The custom id of the account that saved last (or, of those that never saved, was created last).
    std::optional<std::string> LatestCustomId();
    bool PlayerIdTaken(std::string_view playerId);
    std::int64_t InsertAccount(std::string_view customId, std::string_view playerId, TimePoint createdAt);

    PlayerDataMap ReadAllPlayerData(std::int64_t account);
    PlayerDataMap ReadPlayerData(std::int64_t account, const std::vector<std::string>& keys);
    // Creates the key at version 1, or replaces its text and raises its version by one.
    void WritePlayerData(std::int64_t account, std::string_view key, std::string_view value, TimePoint at);

    TitleDataMap ReadAllTitleData();
    TitleDataMap ReadTitleData(const std::vector<std::string>& keys);
    // False when the key was already there; its stored text is then left alone.
    bool InsertTitleDataIfMissing(std::string_view key, std::string_view value, TimePoint at);

    std::vector<CurrencyDefinition> ReadCurrencies();
    std::optional<CurrencyDefinition> FindCurrency(std::string_view code);
    // False when the code was already defined; its stored definition is then left alone.
    bool InsertCurrencyIfMissing(const CurrencyDefinition& currency);

    // Every account holds a balance of every currency: new accounts get all of them, a new currency
    // goes to all accounts, each at the currency's initial balance.
    void OpenBalancesOfAccount(std::int64_t account, TimePoint at);
    void OpenBalanceForAllAccounts(const CurrencyDefinition& currency, TimePoint at);

    std::vector<BalanceRow> ReadBalances(std::int64_t account);
    std::optional<BalanceRow> ReadBalance(std::int64_t account, std::string_view code);
    void WriteBalance(std::int64_t account, std::string_view code, const StoredBalance& balance);

private:
    void Configure(std::chrono::milliseconds busyTimeout);
    void Migrate();

    sqlite::Database db_;
};

}  // namespace backend
