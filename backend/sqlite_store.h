#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "backend/sqlite/database.h"
#include "backend/sqlite/write_batches.h"
#include "backend/store.h"

namespace backend {

// The store in one SQLite file: write-ahead logging with a synced log on every commit, a busy timeout,
// and write transactions that take the write lock when they begin, so that connections of several
// processes queue for it. Its queries throw sqlite::SqliteError (or UnusableStoreFile for a file of a
// newer schema).
//
// Any number of threads may use one store. The writes of all of them go through one connection, in
// batches of one transaction and one synced commit each (sqlite::WriteBatches); reads run beside the
// writes, each on a connection of its own from a pool, and see what has been committed.
class SqliteStore final : public Store {
public:
    SqliteStore(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout);

    // Reads every page and every table the schema made, so that damage a call would meet only when it reads
    // there (a garbage page, a dropped table) is found now; throws UnusableStoreFile naming what is wrong.
    // Balances gone from accounts are opened again at `now`, as for a new account. Returns what it
    // repaired, to be logged. It reads the whole file: for a store of one device, not a server's.
    std::vector<std::string> CheckWhole(TimePoint now);

    // The connection that writes. Outside a transaction of the store, and not while other threads use
    // the store (tests, one-off repairs).
    sqlite::Database& Database() { return db_; }

    void InTransaction(Access access, const std::function<bool()>& body) override;
    int SchemaVersion() override;
    bool TakesConcurrentCalls() const override { return true; }

    std::optional<AccountRow> FindAccountByCustomId(std::string_view customId) override;
    std::optional<std::int64_t> FindAccountByPlayerId(std::string_view playerId) override;
    std::optional<std::string> LatestCustomId() override;
    bool PlayerIdTaken(std::string_view playerId) override;
    std::int64_t InsertAccount(std::string_view customId, std::string_view playerId,
                               TimePoint createdAt) override;

    PlayerDataMap ReadAllPlayerData(std::int64_t account) override;
    PlayerDataMap ReadPlayerData(std::int64_t account, const std::vector<std::string>& keys) override;
    void WritePlayerData(std::int64_t account, std::string_view key, std::string_view value,
                         TimePoint at) override;
    std::int64_t PlayerDataVersion(std::int64_t account) override;

    TitleDataMap ReadAllTitleData() override;
    TitleDataMap ReadTitleData(const std::vector<std::string>& keys) override;
    bool InsertTitleDataIfMissing(std::string_view key, std::string_view value, TimePoint at) override;
    void WriteTitleData(std::string_view key, std::string_view value, TimePoint at) override;
    std::optional<std::string> ReadTitleSeedValue(std::string_view key) override;
    void WriteTitleSeedValue(std::string_view key, std::string_view value) override;

    std::vector<CurrencyDefinition> ReadCurrencies() override;
    std::optional<CurrencyDefinition> FindCurrency(std::string_view code) override;
    bool InsertCurrencyIfMissing(const CurrencyDefinition& currency) override;

    void OpenBalancesOfAccount(std::int64_t account, TimePoint at) override;
    void OpenBalanceForAllAccounts(const CurrencyDefinition& currency, TimePoint at) override;

    std::vector<BalanceRow> ReadBalances(std::int64_t account) override;
    std::optional<BalanceRow> ReadBalance(std::int64_t account, std::string_view code) override;
    void WriteBalance(std::int64_t account, std::string_view code, const StoredBalance& balance) override;

    std::optional<CurrencyChange> FindCurrencyTransaction(std::int64_t account,
                                                          std::string_view transactionId) override;
    void RecordCurrencyTransaction(std::int64_t account, std::string_view transactionId,
                                   const CurrencyChange& change, TimePoint at) override;

private:
    void Configure(std::chrono::milliseconds busyTimeout);
    void Migrate();
    // The connection of the transaction this thread runs in this store: a reader's during a read, the
    // writer's otherwise.
    sqlite::Database& Connection();
    std::unique_ptr<sqlite::Database> TakeReader();
    void GiveBackReader(std::unique_ptr<sqlite::Database> reader);

    sqlite::Database db_;
    std::chrono::milliseconds busyTimeout_;
    sqlite::WriteBatches writes_{db_};
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<sqlite::Database>> idleReaders_;
};

}  // namespace backend
