#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clock.h"
#include "backend/recharge.h"
#include "backend/records.h"

namespace backend {

struct AccountRow {
    std::int64_t id = 0;
    std::string playerId;
};

struct BalanceRow {
    CurrencyDefinition currency;
    StoredBalance stored;
};

// A SQLite file that holds no store this build can use: not a database, damaged, or of a newer schema.
class UnusableStoreFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by a store whose database cannot be reached at the moment (a lost connection, a database
// shutting down or starting): unlike other failures, one that passes by itself.
class StoreUnreachable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the core keeps accounts, player data, title data and balances: a SQLite file (SqliteStore) or
// a PostgreSQL database shared by several servers (PostgresStore). Opening a store sets it up and brings
// its schema to the latest version. The queries run inside InTransaction, where several of them must
// agree; they throw (a std::runtime_error naming the store) on failure, which the core turns into a
// StorageFailure result. Outside input reaches the database only as bound parameters.
class Store {
public:
    enum class Access { Read, Write };

    virtual ~Store() = default;

    // Runs `body` in one transaction: committed when it returns true, rolled back when it returns false
    // or throws. A database that refuses a transaction for clashing with a concurrent one (PostgreSQL at
    // serializable isolation) runs `body` again from the start, so `body` keeps no state of its own
    // across runs other than what it rebuilds.
    virtual void InTransaction(Access access, const std::function<bool()>& body) = 0;

    virtual int SchemaVersion() = 0;

    // Whether transactions may come from several threads at once, the store keeping apart what must be
    // (PostgreSQL: a connection each; SQLite: reads on connections of their own, writes gathered into
    // batches on one); otherwise the core runs one call at a time.
    virtual bool TakesConcurrentCalls() const { return false; }

    virtual std::optional<AccountRow> FindAccountByCustomId(std::string_view customId) = 0;
    virtual std::optional<std::int64_t> FindAccountByPlayerId(std::string_view playerId) = 0;
    // The custom id of the account that saved last (or, of those that never saved, was created last).
    virtual std::optional<std::string> LatestCustomId() = 0;
    virtual bool PlayerIdTaken(std::string_view playerId) = 0;
    virtual std::int64_t InsertAccount(std::string_view customId, std::string_view playerId,
                                       TimePoint createdAt) = 0;
    // For a store whose write transactions clash when first logins of different devices insert accounts
    // at the same moment (PostgreSQL at serializable isolation): makes the account of `customId` with
    // all its balances unless one has it, committed in a transaction of its own that waits for a racing
    // insert of the same custom id instead of clashing with every other. True when it made the account,
    // whose player id `newPlayerId` gives. Other stores answer none, and a login makes its account
    // inside its own transaction.
    virtual std::optional<bool> CreateAccountApart(std::string_view /*customId*/,
                                                   const std::function<std::string()>& /*newPlayerId*/,
                                                   TimePoint /*at*/) {
        return std::nullopt;
    }

    virtual PlayerDataMap ReadAllPlayerData(std::int64_t account) = 0;
    virtual PlayerDataMap ReadPlayerData(std::int64_t account, const std::vector<std::string>& keys) = 0;
    // Creates the key at version 1, or replaces its text and raises its version by one.
    virtual void WritePlayerData(std::int64_t account, std::string_view key, std::string_view value,
                                 TimePoint at) = 0;
    // The sum of the versions of all the account's keys: every key write it ever had, 0 with none.
    virtual std::int64_t PlayerDataVersion(std::int64_t account) = 0;

    virtual TitleDataMap ReadAllTitleData() = 0;
    virtual TitleDataMap ReadTitleData(const std::vector<std::string>& keys) = 0;
    // False when the key was already there; its stored text is then left alone.
    virtual bool InsertTitleDataIfMissing(std::string_view key, std::string_view value, TimePoint at) = 0;
    // Creates or replaces the key's text.
    virtual void WriteTitleData(std::string_view key, std::string_view value, TimePoint at) = 0;
    // The text the title's seed last gave the key, which tells an operator's edit from a seeded value.
    virtual std::optional<std::string> ReadTitleSeedValue(std::string_view key) = 0;
    virtual void WriteTitleSeedValue(std::string_view key, std::string_view value) = 0;

    virtual std::vector<CurrencyDefinition> ReadCurrencies() = 0;
    virtual std::optional<CurrencyDefinition> FindCurrency(std::string_view code) = 0;
    // False when the code was already defined; its stored definition is then left alone.
    virtual bool InsertCurrencyIfMissing(const CurrencyDefinition& currency) = 0;

    // Every account holds a balance of every currency: new accounts get all of them, a new currency
    // goes to all accounts, each at the currency's initial balance.
    virtual void OpenBalancesOfAccount(std::int64_t account, TimePoint at) = 0;
    virtual void OpenBalanceForAllAccounts(const CurrencyDefinition& currency, TimePoint at) = 0;

    virtual std::vector<BalanceRow> ReadBalances(std::int64_t account) = 0;
    virtual std::optional<BalanceRow> ReadBalance(std::int64_t account, std::string_view code) = 0;
    virtual void WriteBalance(std::int64_t account, std::string_view code, const StoredBalance& balance) = 0;

    // The reply of an earlier currency change the player sent with `transactionId`, if any.
    virtual std::optional<CurrencyChange> FindCurrencyTransaction(std::int64_t account,
                                                                  std::string_view transactionId) = 0;
    virtual void RecordCurrencyTransaction(std::int64_t account, std::string_view transactionId,
                                           const CurrencyChange& change, TimePoint at) = 0;
};

}  // namespace backend
