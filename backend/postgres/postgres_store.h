#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/postgres/connection.h"
#include "backend/store.h"

namespace backend {

// The store in a PostgreSQL database, for operators who run several servers on one database. Write
// transactions run at serializable isolation: PostgreSQL refuses the loser of two that clash (two
// first logins of one device, two changes of one balance), and InTransaction runs it again, so each
// call still happens whole, once, on what the other left. Its queries throw postgres::PostgresError.
class PostgresStore final : public Store {
public:
    // Opens `connections` connections: that many transactions may run at once, from as many threads.
    explicit PostgresStore(const std::string& conninfo, int connections = 1);

    void InTransaction(Access access, const std::function<bool()>& body) override;
    std::optional<bool> CreateAccountApart(std::string_view customId,
                                           const std::function<std::string()>& newPlayerId,
                                           TimePoint at) override;
    int SchemaVersion() override;
    bool TakesConcurrentCalls() const override { return connections_.size() > 1; }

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

    // The schema version this build brings a database to.
    static int LatestSchemaVersion();

    // Transactions refused for clashing with a concurrent one and run again, since the store opened.
    std::uint64_t Clashes() const { return clashes_.load(); }

private:
    void Migrate();
    // Runs `body` on a connection of the pool in a transaction begun with `begin`, again after a clash.
    void OnConnection(const char* begin, const std::function<bool()>& body);
    void Begin(const char* begin);
    // The connection of the transaction this thread is running; outside one (migrating, while the store
    // is not yet shared), the first connection.
    postgres::Connection& Current();

    std::vector<std::unique_ptr<postgres::Connection>> connections_;
    std::atomic<std::uint64_t> clashes_{0};
    std::mutex poolMutex_;
    std::condition_variable poolFreed_;
    std::vector<postgres::Connection*> idle_;
};

}  // namespace backend
