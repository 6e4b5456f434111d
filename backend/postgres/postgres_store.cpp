#include "backend/postgres/postgres_store.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace backend {

namespace {

using postgres::Param;
using postgres::PostgresError;
using postgres::Rows;

// The schema's steps in order of version; a released step is never edited. Texts are bytea, so keys,
// values and ids are kept byte for byte (PostgreSQL's text refuses NUL bytes and invalid UTF-8).
struct PostgresMigration {
    int version;
    const char* sql;
};

constexpr PostgresMigration kMigrations[] = {
    {1, R"sql(
CREATE TABLE accounts (
    id          BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    player_id   BYTEA  NOT NULL UNIQUE,
    custom_id   BYTEA  NOT NULL UNIQUE,
    created_at  BIGINT NOT NULL
);

CREATE TABLE player_data (
    account     BIGINT NOT NULL REFERENCES accounts(id),
    key         BYTEA  NOT NULL,
    value       BYTEA  NOT NULL,
    version     BIGINT NOT NULL CHECK (version >= 1),
    updated_at  BIGINT NOT NULL,
    PRIMARY KEY (account, key)
);

CREATE TABLE title_data (
    key         BYTEA  PRIMARY KEY,
    value       BYTEA  NOT NULL,
    updated_at  BIGINT NOT NULL
);

CREATE TABLE title_seed (
    key    BYTEA PRIMARY KEY,
    value  BYTEA NOT NULL
);

CREATE TABLE currencies (
    code                       BYTEA  PRIMARY KEY,
    initial_balance            BIGINT NOT NULL CHECK (initial_balance >= 0),
    recharge_interval_seconds  BIGINT CHECK (recharge_interval_seconds > 0),
    recharge_max               BIGINT CHECK (recharge_max >= 0),
    CHECK ((recharge_interval_seconds IS NULL) = (recharge_max IS NULL))
);

CREATE TABLE balances (
    account        BIGINT NOT NULL REFERENCES accounts(id),
    code           BYTEA  NOT NULL REFERENCES currencies(code),
    balance        BIGINT NOT NULL CHECK (balance >= 0),
    recharge_from  BIGINT,
    PRIMARY KEY (account, code)
);

CREATE TABLE currency_transactions (
    account         BIGINT NOT NULL REFERENCES accounts(id),
    transaction_id  BYTEA  NOT NULL,
    code            BYTEA  NOT NULL,
    balance         BIGINT NOT NULL,
    balance_change  BIGINT NOT NULL,
    created_at      BIGINT NOT NULL,
    PRIMARY KEY (account, transaction_id)
);
)sql"},
};

// Taken by every migrating transaction, so servers starting together migrate one after another.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7468617700)";

// A transaction PostgreSQL refused for clashing with a concurrent one; run again, it sees what the other
// committed. A unique key taken meanwhile (a first login of the same device) is such a clash too.
bool IsClash(const PostgresError& failure) {
    const std::string& state = failure.SqlState();
    return state == "40001" || state == "40P01" || state == "23505";
}

// The database went away under the call or cannot be reached yet: its connection is lost, or it is shutting
// down, starting or out of connections (SQLSTATE classes 08 and 57P, and 53300). It passes by itself.
bool IsUnreachable(const PostgresError& failure, const postgres::Connection& connection) {
    const std::string& state = failure.SqlState();
    return connection.Lost() || state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0 || state == "53300";
}

// Many players on one hot row (every client paying coins into one account) clash again and again; the
// waits between runs grow, so a call gives up only after some seconds of clashes, not a burst of them.
constexpr int kMaxRuns = 200;
constexpr std::uint_fast32_t kLongestWaitMicroseconds = 20'000;

// Ends the transaction in progress after a failure; the failure itself is what the caller reports, so
// one of the rollback (a lost connection) is not allowed to replace it.
void RollBackQuietly(postgres::Connection& connection) {
    try {
        connection.ExecuteScript("ROLLBACK");
    } catch (const PostgresError&) {
    }
}

// Columns from `first`: code, initial balance, recharge interval, recharge max.
CurrencyDefinition CurrencyFromRow(const Rows& rows, int row, int first) {
    CurrencyDefinition currency;
    currency.code = rows.Bytes(row, first);
    currency.initialBalance = rows.Int(row, first + 1);
    const auto interval = rows.OptionalInt(row, first + 2);
    const auto max = rows.OptionalInt(row, first + 3);
    if (interval && max) currency.recharge = RechargeRule{std::chrono::seconds{*interval}, *max};
    return currency;
}

constexpr const char* kBalanceColumns =
    "SELECT c.code, c.initial_balance, c.recharge_interval_seconds, c.recharge_max, b.balance, "
    "b.recharge_from FROM balances b JOIN currencies c ON c.code = b.code ";

BalanceRow BalanceFromRow(const Rows& rows, int row) {
    BalanceRow balance;
    balance.currency = CurrencyFromRow(rows, row, 0);
    balance.stored.balance = rows.Int(row, 4);
    if (const auto from = rows.OptionalInt(row, 5)) balance.stored.rechargeFrom = FromUnixSeconds(*from);
    return balance;
}

}  // namespace

PostgresStore::PostgresStore(const std::string& conninfo, int connections) {
    for (int i = 0; i < std::max(connections, 1); ++i) {
        connections_.push_back(std::make_unique<postgres::Connection>(conninfo));
        idle_.push_back(connections_.back().get());
    }
    Migrate();
}

namespace {

// The transaction a thread is running: its store and the connection it has taken from the store's pool.
struct Lease {
    const PostgresStore* store = nullptr;
    postgres::Connection* connection = nullptr;
};
thread_local Lease lease;

}  // namespace

postgres::Connection& PostgresStore::Current() {
    return lease.store == this ? *lease.connection : *connections_.front();
}

int PostgresStore::LatestSchemaVersion() { return kMigrations[std::size(kMigrations) - 1].version; }

void PostgresStore::Migrate() {
    Current().ExecuteScript("BEGIN");
    try {
        Current().ExecuteScript(kMigrationLock);
        Current().ExecuteScript(
            "CREATE TABLE IF NOT EXISTS schema_version ("
            "    id INTEGER PRIMARY KEY CHECK (id = 1),"
            "    version INTEGER NOT NULL);"
            "INSERT INTO schema_version (id, version) VALUES (1, 0) ON CONFLICT DO NOTHING;");
        const int found = SchemaVersion();
        if (found > LatestSchemaVersion()) {
            throw std::runtime_error("the database has schema version " + std::to_string(found) +
                                     ", newer than this build knows (" +
                                     std::to_string(LatestSchemaVersion()) + ")");
        }
        for (const PostgresMigration& migration : kMigrations) {
            if (found >= migration.version) continue;
            Current().ExecuteScript(migration.sql);
            Current().Execute("UPDATE schema_version SET version = $1 WHERE id = 1",
                              {std::int64_t{migration.version}});
        }
        Current().ExecuteScript("COMMIT");
    } catch (...) {
        RollBackQuietly(Current());
        throw;
    }
}

void PostgresStore::InTransaction(Access access, const std::function<bool()>& body) {
    OnConnection(access == Access::Write ? "BEGIN ISOLATION LEVEL SERIALIZABLE"
                                         : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY",
                 body);
}

std::optional<bool> PostgresStore::CreateAccountApart(std::string_view customId,
                                                      const std::function<std::string()>& newPlayerId,
                                                      TimePoint at) {
    // At read committed an insert that meets a racing insert of the same custom id waits for it and
    // then does nothing, and the inserts of different devices never count as clashing; serializable
    // isolation would refuse all but one of many first logins at once (their index pages overlap).
    bool created = false;
    OnConnection("BEGIN ISOLATION LEVEL READ COMMITTED", [&] {
        const Rows inserted = Current().Execute(
            "INSERT INTO accounts (player_id, custom_id, created_at) VALUES ($1, $2, $3) "
            "ON CONFLICT (custom_id) DO NOTHING RETURNING id",
            {newPlayerId(), customId, UnixSeconds(at)});
        created = !inserted.Empty();
        if (created) OpenBalancesOfAccount(inserted.Int(0, 0), at);
        return true;
    });
    return created;
}

void PostgresStore::OnConnection(const char* begin, const std::function<bool()>& body) {
    // Each transaction takes a connection of its own for as long as it runs, waiting for one to be
    // free; all of its statements, and its runs again after a clash, go on that connection.
    postgres::Connection* connection = nullptr;
    {
        std::unique_lock lock(poolMutex_);
        poolFreed_.wait(lock, [this] { return !idle_.empty(); });
        connection = idle_.back();
        idle_.pop_back();
    }
    const Lease outer = lease;
    lease = {this, connection};
    struct GiveBack {
        PostgresStore& store;
        postgres::Connection* connection;
        Lease outer;
        ~GiveBack() {
            lease = outer;
            {
                const std::lock_guard lock(store.poolMutex_);
                store.idle_.push_back(connection);
            }
            store.poolFreed_.notify_one();
        }
    } giveBack{*this, connection, outer};

    std::minstd_rand jitter(std::random_device{}());
    for (int run = 1;; ++run) {
        try {
            Begin(begin);
        } catch (const PostgresError& failure) {
            if (IsUnreachable(failure, Current())) throw StoreUnreachable(failure.what());
            throw;
        }
        try {
            const bool commit = body();
            Current().ExecuteScript(commit ? "COMMIT" : "ROLLBACK");
            return;
        } catch (const PostgresError& failure) {
            RollBackQuietly(Current());
            if (IsUnreachable(failure, Current())) throw StoreUnreachable(failure.what());
            if (!IsClash(failure) || run == kMaxRuns) throw;
            ++clashes_;
        } catch (...) {
            RollBackQuietly(Current());
            throw;
        }
        // A random wait, so that two clashing calls do not clash again in step; longer after each clash.
        const std::uint_fast32_t longest =
            std::min(kLongestWaitMicroseconds, std::uint_fast32_t{50} << std::min(run, 10));
        std::this_thread::sleep_for(std::chrono::microseconds(jitter() % longest + 50));
    }
}

void PostgresStore::Begin(const char* begin) {
    Current().ReconnectIfLost();
    try {
        Current().ExecuteScript(begin);
    } catch (const PostgresError&) {
        // An idle connection the database ended (a restart, a fail-over) shows only now; nothing of the
        // call has run yet, so it may begin again on a new connection.
        if (!Current().Lost()) throw;
        Current().ReconnectIfLost();
        Current().ExecuteScript(begin);
    }
}

int PostgresStore::SchemaVersion() {
    const Rows rows = Current().Execute("SELECT version::bigint FROM schema_version WHERE id = 1");
    return rows.Empty() ? 0 : static_cast<int>(rows.Int(0, 0));
}

std::optional<AccountRow> PostgresStore::FindAccountByCustomId(std::string_view customId) {
    const Rows rows =
        Current().Execute("SELECT id, player_id FROM accounts WHERE custom_id = $1", {customId});
    if (rows.Empty()) return std::nullopt;
    return AccountRow{rows.Int(0, 0), rows.Bytes(0, 1)};
}

std::optional<std::int64_t> PostgresStore::FindAccountByPlayerId(std::string_view playerId) {
    const Rows rows = Current().Execute("SELECT id FROM accounts WHERE player_id = $1", {playerId});
    if (rows.Empty()) return std::nullopt;
    return rows.Int(0, 0);
}

std::optional<std::string> PostgresStore::LatestCustomId() {
    const Rows rows = Current().Execute(
        "SELECT a.custom_id FROM accounts a LEFT JOIN player_data p ON p.account = a.id GROUP BY a.id "
        "ORDER BY MAX(COALESCE(p.updated_at, a.created_at)) DESC, a.id DESC LIMIT 1");
    if (rows.Empty()) return std::nullopt;
    return rows.Bytes(0, 0);
}

bool PostgresStore::PlayerIdTaken(std::string_view playerId) {
    return FindAccountByPlayerId(playerId).has_value();
}

std::int64_t PostgresStore::InsertAccount(std::string_view customId, std::string_view playerId,
                                          TimePoint createdAt) {
    const Rows rows = Current().Execute(
        "INSERT INTO accounts (player_id, custom_id, created_at) VALUES ($1, $2, $3) RETURNING id",
        {playerId, customId, UnixSeconds(createdAt)});
    return rows.Int(0, 0);
}

PlayerDataMap PostgresStore::ReadAllPlayerData(std::int64_t account) {
    const Rows rows = Current().Execute(
        "SELECT key, value, version, updated_at FROM player_data WHERE account = $1", {account});
    PlayerDataMap data;
    for (int row = 0; row < rows.Count(); ++row) {
        data[rows.Bytes(row, 0)] =
            PlayerDataRecord{rows.Bytes(row, 1), rows.Int(row, 2), FromUnixSeconds(rows.Int(row, 3))};
    }
    return data;
}

PlayerDataMap PostgresStore::ReadPlayerData(std::int64_t account, const std::vector<std::string>& keys) {
    PlayerDataMap data;
    for (const std::string& key : keys) {
        const Rows rows = Current().Execute(
            "SELECT value, version, updated_at FROM player_data WHERE account = $1 AND key = $2",
            {account, key});
        if (!rows.Empty())
            data[key] = PlayerDataRecord{rows.Bytes(0, 0), rows.Int(0, 1), FromUnixSeconds(rows.Int(0, 2))};
    }
    return data;
}

void PostgresStore::WritePlayerData(std::int64_t account, std::string_view key, std::string_view value,
                                    TimePoint at) {
    Current().Execute(
        "INSERT INTO player_data (account, key, value, version, updated_at) VALUES ($1, $2, $3, 1, $4) "
        "ON CONFLICT (account, key) DO UPDATE SET "
        "value = excluded.value, version = player_data.version + 1, updated_at = excluded.updated_at",
        {account, key, value, UnixSeconds(at)});
}

std::int64_t PostgresStore::PlayerDataVersion(std::int64_t account) {
    const Rows rows = Current().Execute(
        "SELECT COALESCE(SUM(version), 0)::bigint FROM player_data WHERE account = $1", {account});
    return rows.Int(0, 0);
}

TitleDataMap PostgresStore::ReadAllTitleData() {
    const Rows rows = Current().Execute("SELECT key, value FROM title_data");
    TitleDataMap data;
    for (int row = 0; row < rows.Count(); ++row) data[rows.Bytes(row, 0)] = rows.Bytes(row, 1);
    return data;
}

TitleDataMap PostgresStore::ReadTitleData(const std::vector<std::string>& keys) {
    TitleDataMap data;
    for (const std::string& key : keys) {
        const Rows rows = Current().Execute("SELECT value FROM title_data WHERE key = $1", {key});
        if (!rows.Empty()) data[key] = rows.Bytes(0, 0);
    }
    return data;
}

bool PostgresStore::InsertTitleDataIfMissing(std::string_view key, std::string_view value, TimePoint at) {
    const Rows rows = Current().Execute(
        "INSERT INTO title_data (key, value, updated_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING "
        "RETURNING key",
        {key, value, UnixSeconds(at)});
    return !rows.Empty();
}

void PostgresStore::WriteTitleData(std::string_view key, std::string_view value, TimePoint at) {
    Current().Execute(
        "INSERT INTO title_data (key, value, updated_at) VALUES ($1, $2, $3) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at",
        {key, value, UnixSeconds(at)});
}

std::optional<std::string> PostgresStore::ReadTitleSeedValue(std::string_view key) {
    const Rows rows = Current().Execute("SELECT value FROM title_seed WHERE key = $1", {key});
    if (rows.Empty()) return std::nullopt;
    return rows.Bytes(0, 0);
}

void PostgresStore::WriteTitleSeedValue(std::string_view key, std::string_view value) {
    Current().Execute(
        "INSERT INTO title_seed (key, value) VALUES ($1, $2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        {key, value});
}

std::vector<CurrencyDefinition> PostgresStore::ReadCurrencies() {
    const Rows rows = Current().Execute(
        "SELECT code, initial_balance, recharge_interval_seconds, recharge_max FROM currencies ORDER BY "
        "code");
    std::vector<CurrencyDefinition> currencies;
    currencies.reserve(static_cast<std::size_t>(rows.Count()));
    for (int row = 0; row < rows.Count(); ++row) currencies.push_back(CurrencyFromRow(rows, row, 0));
    return currencies;
}

std::optional<CurrencyDefinition> PostgresStore::FindCurrency(std::string_view code) {
    const Rows rows = Current().Execute(
        "SELECT code, initial_balance, recharge_interval_seconds, recharge_max FROM currencies WHERE code = "
        "$1",
        {code});
    if (rows.Empty()) return std::nullopt;
    return CurrencyFromRow(rows, 0, 0);
}

bool PostgresStore::InsertCurrencyIfMissing(const CurrencyDefinition& currency) {
    std::optional<std::int64_t> interval;
    std::optional<std::int64_t> max;
    if (currency.recharge) {
        interval = currency.recharge->interval.count();
        max = currency.recharge->max;
    }
    const Rows rows = Current().Execute(
        "INSERT INTO currencies (code, initial_balance, recharge_interval_seconds, recharge_max) "
        "VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING RETURNING code",
        {currency.code, currency.initialBalance, interval, max});
    return !rows.Empty();
}

void PostgresStore::OpenBalancesOfAccount(std::int64_t account, TimePoint at) {
    for (const CurrencyDefinition& currency : ReadCurrencies()) {
        const StoredBalance opening = OpeningBalance(currency, at);
        Current().Execute(
            "INSERT INTO balances (account, code, balance, recharge_from) VALUES ($1, $2, $3, $4) "
            "ON CONFLICT DO NOTHING",
            {account, currency.code, opening.balance, OptionalUnixSeconds(opening.rechargeFrom)});
    }
}

void PostgresStore::OpenBalanceForAllAccounts(const CurrencyDefinition& currency, TimePoint at) {
    const StoredBalance opening = OpeningBalance(currency, at);
    Current().Execute(
        "INSERT INTO balances (account, code, balance, recharge_from) "
        "SELECT id, $1, $2, $3 FROM accounts ON CONFLICT DO NOTHING",
        {currency.code, opening.balance, OptionalUnixSeconds(opening.rechargeFrom)});
}

std::vector<BalanceRow> PostgresStore::ReadBalances(std::int64_t account) {
    const Rows rows =
        Current().Execute(std::string(kBalanceColumns) + "WHERE b.account = $1 ORDER BY c.code", {account});
    std::vector<BalanceRow> balances;
    balances.reserve(static_cast<std::size_t>(rows.Count()));
    for (int row = 0; row < rows.Count(); ++row) balances.push_back(BalanceFromRow(rows, row));
    return balances;
}

std::optional<BalanceRow> PostgresStore::ReadBalance(std::int64_t account, std::string_view code) {
    const Rows rows = Current().Execute(std::string(kBalanceColumns) + "WHERE b.account = $1 AND b.code = $2",
                                        {account, code});
    if (rows.Empty()) return std::nullopt;
    return BalanceFromRow(rows, 0);
}

void PostgresStore::WriteBalance(std::int64_t account, std::string_view code, const StoredBalance& balance) {
    Current().Execute("UPDATE balances SET balance = $3, recharge_from = $4 WHERE account = $1 AND code = $2",
                      {account, code, balance.balance, OptionalUnixSeconds(balance.rechargeFrom)});
}

std::optional<CurrencyChange> PostgresStore::FindCurrencyTransaction(std::int64_t account,
                                                                     std::string_view transactionId) {
    const Rows rows = Current().Execute(
        "SELECT code, balance, balance_change FROM currency_transactions "
        "WHERE account = $1 AND transaction_id = $2",
        {account, transactionId});
    if (rows.Empty()) return std::nullopt;
    return CurrencyChange{rows.Bytes(0, 0), rows.Int(0, 1), rows.Int(0, 2)};
}

void PostgresStore::RecordCurrencyTransaction(std::int64_t account, std::string_view transactionId,
                                              const CurrencyChange& change, TimePoint at) {
    Current().Execute(
        "INSERT INTO currency_transactions (account, transaction_id, code, balance, balance_change, "
        "created_at) "
        "VALUES ($1, $2, $3, $4, $5, $6)",
        {account, transactionId, change.code, change.balance, change.balanceChange, UnixSeconds(at)});
}

}  // namespace backend
