#include "backend/sqlite_store.h"

#include <regex>
#include <stdexcept>
#include <string>

#include "backend/migrations.h"

namespace backend {

namespace {

// Columns: code, initial balance, recharge interval, recharge max.
CurrencyDefinition CurrencyFromRow(const sqlite::Statement& row, int first) {
    CurrencyDefinition currency;
    currency.code = row.Text(first);
    currency.initialBalance = row.Int(first + 1);
    const auto interval = row.OptionalInt(first + 2);
    const auto max = row.OptionalInt(first + 3);
    // Seeding refuses an interval under one second; one written into the file by hand reads as no recharge.
    if (interval && max && *interval > 0)
        currency.recharge = RechargeRule{std::chrono::seconds{*interval}, *max};
    return currency;
}

constexpr const char* kBalanceColumns =
    "SELECT c.code, c.initial_balance, c.recharge_interval_seconds, c.recharge_max, b.balance, "
    "b.recharge_from "
    "FROM balances b JOIN currencies c ON c.code = b.code ";

BalanceRow BalanceFromRow(const sqlite::Statement& row) {
    BalanceRow balance;
    balance.currency = CurrencyFromRow(row, 0);
    balance.stored.balance = row.Int(4);
    if (const auto from = row.OptionalInt(5)) balance.stored.rechargeFrom = FromUnixSeconds(*from);
    return balance;
}

// The reading connection this thread has taken from a store, if any.
struct ReaderLease {
    const SqliteStore* store = nullptr;
    sqlite::Database* connection = nullptr;
};
thread_local ReaderLease reader;

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout)
    : db_(file), busyTimeout_(busyTimeout) {
    Configure(busyTimeout);
    Migrate();
}

std::vector<std::string> SqliteStore::CheckWhole(TimePoint now) {
    std::string problems;
    auto check = db_.Prepare("PRAGMA quick_check");
    while (check.Step()) {
        const std::string line = check.Text(0);
        if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
    }
    if (!problems.empty()) throw UnusableStoreFile(db_.File().string() + " is damaged: " + problems);
    // Every table the migrations made, as a table; none of them ever goes.
    static const std::regex created(R"(CREATE TABLE (?:IF NOT EXISTS )?(\w+))");
    for (const Migration& migration : Migrations()) {
        const std::string sql(migration.sql);
        for (auto match = std::sregex_iterator(sql.begin(), sql.end(), created);
             match != std::sregex_iterator(); ++match) {
            const std::string table = (*match)[1].str();
            auto found = db_.Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
            found.BindAll(std::string_view(table));
            if (!found.Step() || found.Int(0) != 1)
                throw UnusableStoreFile(db_.File().string() + " has lost its table " + table);
        }
    }
    std::vector<std::string> repairs;
    // SQLite keeps what it is given in any column: a balance that is no whole number would read as 0.
    auto unreadable = db_.Prepare(
        "SELECT b.code, CAST(b.balance AS TEXT) FROM balances b WHERE typeof(b.balance) != 'integer'");
    std::vector<std::pair<std::string, std::string>> notNumbers;
    while (unreadable.Step()) notNumbers.emplace_back(unreadable.Text(0), unreadable.Text(1));
    if (!notNumbers.empty()) {
        sqlite::Transaction transaction(db_, sqlite::Transaction::Kind::Write);
        db_.ExecuteScript("UPDATE balances SET balance = 0 WHERE typeof(balance) != 'integer'");
        transaction.Commit();
        for (const auto& [code, value] : notNumbers)
            repairs.push_back("a " + code + " balance of \"" + value + "\" in " + db_.File().string() +
                              " is not a whole number and is set to 0");
    }
    auto missing = db_.Prepare(
        "SELECT count(*) FROM accounts a CROSS JOIN currencies c WHERE NOT EXISTS "
        "(SELECT 1 FROM balances b WHERE b.account = a.id AND b.code = c.code)");
    if (missing.Step() && missing.Int(0) > 0) {
        sqlite::Transaction transaction(db_, sqlite::Transaction::Kind::Write);
        for (const CurrencyDefinition& currency : ReadCurrencies()) OpenBalanceForAllAccounts(currency, now);
        transaction.Commit();
        repairs.push_back("balances gone from " + db_.File().string() + " (" +
                          std::to_string(missing.Int(0)) +
                          " of them) are opened again at their opening amounts");
    }
    return repairs;
}

void SqliteStore::Configure(std::chrono::milliseconds busyTimeout) {
    // The timeout first: switching to WAL itself waits for other connections of the same file.
    db_.SetBusyTimeout(busyTimeout);
    auto journal = db_.Prepare("PRAGMA journal_mode = WAL");
    if (!journal.Step() || journal.Text(0) != "wal") {
        throw std::runtime_error("cannot switch " + db_.File().string() + " to write-ahead logging");
    }
    // FULL syncs the log on every commit: a write once acknowledged survives a killed process, and on a
    // phone also a power cut or an operating-system crash, which NORMAL does not promise.
    db_.ExecuteScript("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
}

void SqliteStore::Migrate() {
    {
        sqlite::Transaction transaction(db_, sqlite::Transaction::Kind::Write);
        db_.ExecuteScript(
            "CREATE TABLE IF NOT EXISTS schema_version ("
            "    id INTEGER PRIMARY KEY CHECK (id = 1),"
            "    version INTEGER NOT NULL);"
            "INSERT INTO schema_version (id, version) VALUES (1, 0) ON CONFLICT DO NOTHING;");
        transaction.Commit();
    }
    const int latest = LatestSchemaVersion();
    const int found = SchemaVersion();
    if (found > latest) {
        throw UnusableStoreFile(db_.File().string() + " has schema version " + std::to_string(found) +
                                ", newer than this build knows (" + std::to_string(latest) + ")");
    }
    for (const Migration& migration : Migrations()) {
        sqlite::Transaction transaction(db_, sqlite::Transaction::Kind::Write);
        // Read again under the write lock: another process may have migrated the file meanwhile.
        if (SchemaVersion() >= migration.version) continue;
        db_.ExecuteScript(migration.sql);
        db_.Prepare("UPDATE schema_version SET version = ?1 WHERE id = 1")
            .BindAll(std::int64_t{migration.version})
            .Run();
        transaction.Commit();
    }
}

int SqliteStore::SchemaVersion() {
    auto query = Connection().Prepare("SELECT version FROM schema_version WHERE id = 1");
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

std::optional<AccountRow> SqliteStore::FindAccountByCustomId(std::string_view customId) {
    auto query = Connection().Prepare("SELECT id, player_id FROM accounts WHERE custom_id = ?1");
    query.BindAll(customId);
    if (!query.Step()) return std::nullopt;
    return AccountRow{query.Int(0), query.Text(1)};
}

std::optional<std::int64_t> SqliteStore::FindAccountByPlayerId(std::string_view playerId) {
    auto query = Connection().Prepare("SELECT id FROM accounts WHERE player_id = ?1");
    query.BindAll(playerId);
    if (!query.Step()) return std::nullopt;
    return query.Int(0);
}

std::optional<std::string> SqliteStore::LatestCustomId() {
    auto query = Connection().Prepare(
        "SELECT a.custom_id FROM accounts a LEFT JOIN player_data p ON p.account = a.id GROUP BY a.id "
        "ORDER BY MAX(COALESCE(p.updated_at, a.created_at)) DESC, a.id DESC LIMIT 1");
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

bool SqliteStore::PlayerIdTaken(std::string_view playerId) {
    return FindAccountByPlayerId(playerId).has_value();
}

std::int64_t SqliteStore::InsertAccount(std::string_view customId, std::string_view playerId,
                                        TimePoint createdAt) {
    auto insert = Connection().Prepare(
        "INSERT INTO accounts (player_id, custom_id, created_at) VALUES (?1, ?2, ?3) RETURNING id");
    insert.BindAll(playerId, customId, UnixSeconds(createdAt));
    insert.Step();
    const std::int64_t id = insert.Int(0);
    insert.Run();
    return id;
}

PlayerDataMap SqliteStore::ReadAllPlayerData(std::int64_t account) {
    auto query =
        Connection().Prepare("SELECT key, value, version, updated_at FROM player_data WHERE account = ?1");
    query.BindAll(account);
    PlayerDataMap data;
    while (query.Step()) {
        data[query.Text(0)] = PlayerDataRecord{query.Text(1), query.Int(2), FromUnixSeconds(query.Int(3))};
    }
    return data;
}

PlayerDataMap SqliteStore::ReadPlayerData(std::int64_t account, const std::vector<std::string>& keys) {
    auto query = Connection().Prepare(
        "SELECT value, version, updated_at FROM player_data WHERE account = ?1 AND key = ?2");
    PlayerDataMap data;
    for (const std::string& key : keys) {
        query.Reset();
        query.BindAll(account, key);
        if (query.Step())
            data[key] = PlayerDataRecord{query.Text(0), query.Int(1), FromUnixSeconds(query.Int(2))};
    }
    return data;
}

void SqliteStore::WritePlayerData(std::int64_t account, std::string_view key, std::string_view value,
                                  TimePoint at) {
    Connection()
        .Prepare(
            "INSERT INTO player_data (account, key, value, version, updated_at) VALUES (?1, ?2, ?3, 1, ?4) "
            "ON CONFLICT (account, key) DO UPDATE SET "
            "value = excluded.value, version = version + 1, updated_at = excluded.updated_at")
        .BindAll(account, key, value, UnixSeconds(at))
        .Run();
}

std::int64_t SqliteStore::PlayerDataVersion(std::int64_t account) {
    auto query = Connection().Prepare("SELECT COALESCE(SUM(version), 0) FROM player_data WHERE account = ?1");
    query.BindAll(account);
    query.Step();
    return query.Int(0);
}

TitleDataMap SqliteStore::ReadAllTitleData() {
    auto query = Connection().Prepare("SELECT key, value FROM title_data");
    TitleDataMap data;
    while (query.Step()) data[query.Text(0)] = query.Text(1);
    return data;
}

TitleDataMap SqliteStore::ReadTitleData(const std::vector<std::string>& keys) {
    auto query = Connection().Prepare("SELECT value FROM title_data WHERE key = ?1");
    TitleDataMap data;
    for (const std::string& key : keys) {
        query.Reset();
        query.BindAll(key);
        if (query.Step()) data[key] = query.Text(0);
    }
    return data;
}

bool SqliteStore::InsertTitleDataIfMissing(std::string_view key, std::string_view value, TimePoint at) {
    auto insert = Connection().Prepare(
        "INSERT INTO title_data (key, value, updated_at) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING "
        "RETURNING key");
    insert.BindAll(key, value, UnixSeconds(at));
    const bool inserted = insert.Step();
    insert.Run();
    return inserted;
}

std::optional<CurrencyDefinition> SqliteStore::FindCurrency(std::string_view code) {
    auto query = Connection().Prepare(
        "SELECT code, initial_balance, recharge_interval_seconds, recharge_max FROM currencies WHERE code = "
        "?1");
    query.BindAll(code);
    if (!query.Step()) return std::nullopt;
    return CurrencyFromRow(query, 0);
}

std::vector<CurrencyDefinition> SqliteStore::ReadCurrencies() {
    auto query = Connection().Prepare(
        "SELECT code, initial_balance, recharge_interval_seconds, recharge_max FROM currencies ORDER BY "
        "code");
    std::vector<CurrencyDefinition> currencies;
    while (query.Step()) currencies.push_back(CurrencyFromRow(query, 0));
    return currencies;
}

bool SqliteStore::InsertCurrencyIfMissing(const CurrencyDefinition& currency) {
    std::optional<std::int64_t> interval;
    std::optional<std::int64_t> max;
    if (currency.recharge) {
        interval = currency.recharge->interval.count();
        max = currency.recharge->max;
    }
    auto insert = Connection().Prepare(
        "INSERT INTO currencies (code, initial_balance, recharge_interval_seconds, recharge_max) "
        "VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO NOTHING RETURNING code");
    insert.BindAll(std::string_view(currency.code), currency.initialBalance, interval, max);
    const bool inserted = insert.Step();
    insert.Run();
    return inserted;
}

void SqliteStore::OpenBalancesOfAccount(std::int64_t account, TimePoint at) {
    auto insert = Connection().Prepare(
        "INSERT INTO balances (account, code, balance, recharge_from) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT DO NOTHING");
    for (const CurrencyDefinition& currency : ReadCurrencies()) {
        const StoredBalance opening = OpeningBalance(currency, at);
        insert.Reset();
        insert.BindAll(account, currency.code, opening.balance, OptionalUnixSeconds(opening.rechargeFrom));
        insert.Run();
    }
}

void SqliteStore::OpenBalanceForAllAccounts(const CurrencyDefinition& currency, TimePoint at) {
    const StoredBalance opening = OpeningBalance(currency, at);
    Connection()
        .Prepare(
            "INSERT INTO balances (account, code, balance, recharge_from) "
            "SELECT id, ?1, ?2, ?3 FROM accounts WHERE true ON CONFLICT DO NOTHING")
        .BindAll(std::string_view(currency.code), opening.balance, OptionalUnixSeconds(opening.rechargeFrom))
        .Run();
}

std::vector<BalanceRow> SqliteStore::ReadBalances(std::int64_t account) {
    auto query = Connection().Prepare(std::string(kBalanceColumns) + "WHERE b.account = ?1 ORDER BY c.code");
    query.BindAll(account);
    std::vector<BalanceRow> balances;
    while (query.Step()) balances.push_back(BalanceFromRow(query));
    return balances;
}

std::optional<BalanceRow> SqliteStore::ReadBalance(std::int64_t account, std::string_view code) {
    auto query = Connection().Prepare(std::string(kBalanceColumns) + "WHERE b.account = ?1 AND b.code = ?2");
    query.BindAll(account, code);
    if (!query.Step()) return std::nullopt;
    return BalanceFromRow(query);
}

void SqliteStore::WriteBalance(std::int64_t account, std::string_view code, const StoredBalance& balance) {
    Connection()
        .Prepare("UPDATE balances SET balance = ?3, recharge_from = ?4 WHERE account = ?1 AND code = ?2")
        .BindAll(account, code, balance.balance, OptionalUnixSeconds(balance.rechargeFrom))
        .Run();
}

sqlite::Database& SqliteStore::Connection() { return reader.store == this ? *reader.connection : db_; }

std::unique_ptr<sqlite::Database> SqliteStore::TakeReader() {
    {
        const std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            auto idle = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return idle;
        }
    }
    // One more thread reads at this moment than ever before: a connection for it, kept for later reads.
    auto connection = std::make_unique<sqlite::Database>(db_.File());
    connection->SetBusyTimeout(busyTimeout_);
    connection->ExecuteScript("PRAGMA query_only = ON");
    return connection;
}

void SqliteStore::GiveBackReader(std::unique_ptr<sqlite::Database> connection) {
    const std::lock_guard lock(readersMutex_);
    idleReaders_.push_back(std::move(connection));
}

void SqliteStore::InTransaction(Access access, const std::function<bool()>& body) {
    if (access == Access::Write) {
        writes_.Run(body);
        return;
    }
    std::unique_ptr<sqlite::Database> connection = TakeReader();
    struct Lease {
        ReaderLease outer = reader;
        ~Lease() { reader = outer; }
    } lease;
    reader = {this, connection.get()};
    {
        sqlite::Transaction transaction(*connection, sqlite::Transaction::Kind::Read);
        if (body()) transaction.Commit();
    }
    GiveBackReader(std::move(connection));
}

void SqliteStore::WriteTitleData(std::string_view key, std::string_view value, TimePoint at) {
    Connection()
        .Prepare(
            "INSERT INTO title_data (key, value, updated_at) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at")
        .BindAll(key, value, UnixSeconds(at))
        .Run();
}

std::optional<std::string> SqliteStore::ReadTitleSeedValue(std::string_view key) {
    auto query = Connection().Prepare("SELECT value FROM title_seed WHERE key = ?1");
    query.BindAll(key);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

void SqliteStore::WriteTitleSeedValue(std::string_view key, std::string_view value) {
    Connection()
        .Prepare(
            "INSERT INTO title_seed (key, value) VALUES (?1, ?2) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .BindAll(key, value)
        .Run();
}

std::optional<CurrencyChange> SqliteStore::FindCurrencyTransaction(std::int64_t account,
                                                                   std::string_view transactionId) {
    auto query = Connection().Prepare(
        "SELECT code, balance, balance_change FROM currency_transactions "
        "WHERE account = ?1 AND transaction_id = ?2");
    query.BindAll(account, transactionId);
    if (!query.Step()) return std::nullopt;
    return CurrencyChange{query.Text(0), query.Int(1), query.Int(2)};
}

void SqliteStore::RecordCurrencyTransaction(std::int64_t account, std::string_view transactionId,
                                            const CurrencyChange& change, TimePoint at) {
    Connection()
        .Prepare(
            "INSERT INTO currency_transactions (account, transaction_id, code, balance, balance_change, "
            "created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .BindAll(account, transactionId, std::string_view(change.code), change.balance, change.balanceChange,
                 UnixSeconds(at))
        .Run();
}

}  // namespace backend
