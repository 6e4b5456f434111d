#include "backend/migrations.h"

namespace backend {

namespace {

// Version 1: accounts, their key/value texts and balances, and the title's data and currencies.
constexpr const char* kAccountsAndTitle = R"sql(
CREATE TABLE accounts (
    id          INTEGER PRIMARY KEY,
    player_id   TEXT    NOT NULL UNIQUE,
    custom_id   TEXT    NOT NULL UNIQUE,
    created_at  INTEGER NOT NULL
);

CREATE TABLE player_data (
    account     INTEGER NOT NULL REFERENCES accounts(id),
    key         TEXT    NOT NULL,
    value       TEXT    NOT NULL,
    version     INTEGER NOT NULL CHECK (version >= 1),
    updated_at  INTEGER NOT NULL,
    PRIMARY KEY (account, key)
) WITHOUT ROWID;

CREATE TABLE title_data (
    key         TEXT    PRIMARY KEY,
    value       TEXT    NOT NULL,
    updated_at  INTEGER NOT NULL
) WITHOUT ROWID;

CREATE TABLE currencies (
    code                       TEXT    PRIMARY KEY,
    initial_balance            INTEGER NOT NULL CHECK (initial_balance >= 0),
    recharge_interval_seconds  INTEGER CHECK (recharge_interval_seconds > 0),
    recharge_max               INTEGER CHECK (recharge_max >= 0),
    CHECK ((recharge_interval_seconds IS NULL) = (recharge_max IS NULL))
) WITHOUT ROWID;

CREATE TABLE balances (
    account        INTEGER NOT NULL REFERENCES accounts(id),
    code           TEXT    NOT NULL REFERENCES currencies(code),
    balance        INTEGER NOT NULL CHECK (balance >= 0),
    recharge_from  INTEGER,
    PRIMARY KEY (account, code)
) WITHOUT ROWID;
)sql";

// Version 2: the replies of currency changes sent with a transaction id, so a repeat is answered
// without paying twice; and the text the title's seed last gave each title-data key, so a later seed
// can tell an operator's edit from a value it may replace. Until now only seeding wrote title data,
// so every stored text is the seed's.
constexpr const char* kTransactionsAndSeed = R"sql(
CREATE TABLE currency_transactions (
    account         INTEGER NOT NULL REFERENCES accounts(id),
    transaction_id  TEXT    NOT NULL,
    code            TEXT    NOT NULL,
    balance         INTEGER NOT NULL,
    balance_change  INTEGER NOT NULL,
    created_at      INTEGER NOT NULL,
    PRIMARY KEY (account, transaction_id)
) WITHOUT ROWID;

CREATE TABLE title_seed (
    key    TEXT PRIMARY KEY,
    value  TEXT NOT NULL
) WITHOUT ROWID;

INSERT INTO title_seed (key, value) SELECT key, value FROM title_data;
)sql";

constexpr Migration kMigrations[] = {
    {1, kAccountsAndTitle},
    {2, kTransactionsAndSeed},
};

}  // namespace

std::span<const Migration> Migrations() { return kMigrations; }

int LatestSchemaVersion() { return kMigrations[std::size(kMigrations) - 1].version; }

}  // namespace backend
