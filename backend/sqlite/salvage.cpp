/*
 * Recovers what can still be read from a damaged database file. It works on a copy placed beside
 * the file, so SQLite never writes to the original. Each table is read on its own, from the front
 * and, where that fails, from the back, so damage in one need not cost the rows of another.
 * Failures do not reach the caller as exceptions from SQLite: they become lines in `lost` next to
 * the rows that were saved, and the result may therefore be partial or empty.
 */
#include "backend/sqlite/salvage.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "backend/sqlite/database.h"
#include "backend/sqlite/statement.h"

namespace backend::sqlite {

namespace {

// SQLite's reason without the statement it names: the log says which table already.
std::string Reason(const std::exception& failure) {
    const std::string message = failure.what();
    // Without that marker find gives npos, and substr then keeps the whole message.
    return message.substr(0, message.find(" (in \""));
}

// The copy and the log and index SQLite makes beside it, gone when this ends.
class ScratchCopy {
public:
    explicit ScratchCopy(const std::filesystem::path& damaged) : path_(damaged.string() + ".reading") {
        // Clears what an interrupted run may have left: copy_file throws when its target exists,
        // and SQLite would take an old log of that name for the new copy's.
        Remove();
        std::filesystem::copy_file(damaged, path_);
        // A log that holds commits not yet in the file belongs with it; SQLite reads it from the copy's name.
        std::error_code missing;
        const std::filesystem::path log = damaged.string() + "-wal";
        // The error code makes an absent log an ordinary case. A log that exists but cannot be
        // copied does throw, as reading on without it would silently drop its commits.
        if (std::filesystem::is_regular_file(log, missing))
            std::filesystem::copy_file(log, path_.string() + "-wal");
    }
    ~ScratchCopy() { Remove(); }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    // Also runs from the destructor, which must not throw, so errors are ignored; most often a
    // file is simply not there.
    void Remove() const {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path_.string() + suffix, ignored);
    }

    std::filesystem::path path_;
};

// The rows of `table` in key order from the front until the first that cannot be read, then from the back
// likewise. `read` turns the statement's current row into its key and row, or none for a row that does
// not hold what the schema asks (a text where a number belongs).
template <class Key, class Row>
std::vector<Row> ReadFromBothEnds(
    Database& database, const std::string& table, const std::string& columns, const std::string& order,
    const std::string& reverse,
    const std::function<std::optional<std::pair<Key, Row>>(const Statement&)>& read,
    std::vector<std::string>& lost) {
    // Keyed, so a row met from both ends is kept once and the result is in key order whichever
    // pass found it. With keys 1 to 10 and 5 unreadable, the front pass gives 1 to 4, the back
    // pass 10 down to 6, and nine rows remain.
    std::map<Key, Row> rows;
    // Once set it stays set, so the table is reported even when the back pass runs to its end.
    std::optional<std::string> failure;
    // Asked first, so that a table that is gone is told apart from one that is damaged; both would
    // fail the query below.
    try {
        Statement found =
            database.Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
        found.BindAll(std::string_view(table));
        if (!found.Step() || found.Int(0) == 0) {
            lost.push_back("the table " + table + " is gone");
            return {};
        }
    } catch (const std::exception& unreadable) {
        lost.push_back("the tables cannot be listed (" + Reason(unreadable) + ")");
        return {};
    }
    // Both orders should be ones SQLite can walk along a key. If it had to sort, it would need
    // every row before giving the first, and one bad page would leave nothing.
    for (const std::string* direction : {&order, &reverse}) {
        try {
            // The program's own names only: no outside text reaches this SQL.
            std::string sql = "SELECT " + columns;
            sql += " FROM " + table;
            sql += " ORDER BY " + *direction;
            Statement query = database.Prepare(sql);
            // A failing step throws out of this loop, but the rows already in the map stay. A row
            // that `read` turns down is passed over and the pass goes on.
            while (query.Step())
                if (auto row = read(query)) rows.emplace(std::move(row->first), std::move(row->second));
            // Reached only when the pass met no error; after a failed front pass `failure` is set
            // and this changes nothing.
            if (!failure) break;  // the whole table read from the front
        } catch (const std::exception& unreadable) {
            failure = Reason(unreadable);
        }
    }
    if (failure) lost.push_back("the table " + table + " cannot be read whole (" + *failure + ")");
    std::vector<Row> kept;
    kept.reserve(rows.size());
    // The keys can be dropped, as each row holds the same fields itself.
    for (auto& [key, row] : rows) kept.push_back(std::move(row));
    return kept;
}

}  // namespace

SalvagedRecords SalvageRecords(const std::filesystem::path& damagedFile) {
    SalvagedRecords salvaged;
    std::optional<ScratchCopy> copy;
    try {
        copy.emplace(damagedFile);
    } catch (const std::exception& failure) {
        salvaged.lost.push_back("no copy of " + damagedFile.string() + " to read can be made (" +
                                Reason(failure) + ")");
        return salvaged;
    }
    // Declared after the copy and so destroyed before it: the connection closes before its files
    // are removed.
    std::optional<Database> database;
    try {
        // SQLite reads little or nothing of a file on opening it, so one that is no database at
        // all tends to get past here and fail at the first query of each table.
        database.emplace(copy->Path());
    } catch (const std::exception& failure) {
        salvaged.lost.push_back(Reason(failure));
        return salvaged;
    }
    using std::int64_t;
    // SQLite may store a text in a column declared as a number, and reading it as an integer would
    // quietly give a converted value such as 0. The typeof tests therefore travel with the row as
    // one last column, 1 when all hold and 0 otherwise.
    salvaged.accounts = ReadFromBothEnds<int64_t, SalvagedRecords::Account>(
        *database, "accounts",
        "id, player_id, custom_id, created_at, typeof(player_id) = 'text' AND typeof(custom_id) = 'text' AND "
        "typeof(created_at) = 'integer'",
        "id", "id DESC",
        [](const Statement& row) -> std::optional<std::pair<int64_t, SalvagedRecords::Account>> {
            if (row.Int(4) == 0) return std::nullopt;
            return std::pair{row.Int(0), SalvagedRecords::Account{row.Int(0), row.Text(1), row.Text(2),
                                                                  FromUnixSeconds(row.Int(3))}};
        },
        salvaged.lost);
    using DataKey = std::pair<int64_t, std::string>;
    // A key is unique only within its account, so the pair identifies the row; it sorts by account
    // first, as the query does.
    salvaged.playerData = ReadFromBothEnds<DataKey, SalvagedRecords::PlayerData>(
        *database, "player_data",
        "account, key, value, updated_at, typeof(key) = 'text' AND typeof(value) = 'text' AND "
        "typeof(updated_at) = 'integer'",
        "account, key", "account DESC, key DESC",
        [](const Statement& row) -> std::optional<std::pair<DataKey, SalvagedRecords::PlayerData>> {
            if (row.Int(4) == 0) return std::nullopt;
            return std::pair{DataKey{row.Int(0), row.Text(1)},
                             SalvagedRecords::PlayerData{row.Int(0), row.Text(1), row.Text(2),
                                                         FromUnixSeconds(row.Int(3))}};
        },
        salvaged.lost);
    // The reader of balances adds lines of its own to the same list that ReadFromBothEnds writes
    // to.
    std::vector<std::string>& lost = salvaged.lost;
    salvaged.balances = ReadFromBothEnds<DataKey, SalvagedRecords::Balance>(
        *database, "balances",
        "account, code, balance, recharge_from, typeof(balance) = 'integer' AND "
        "typeof(recharge_from) IN ('integer', 'null'), CAST(balance AS TEXT)",
        "account, code", "account DESC, code DESC",
        [&lost](const Statement& row) -> std::optional<std::pair<DataKey, SalvagedRecords::Balance>> {
            if (row.Int(4) == 0) {
                // Names the value as stored, through the text cast in column 5, since reading it
                // as an integer would already have changed it: a stored 12.5 is reported as
                // "12.5".
                lost.push_back("a " + row.Text(1) + " balance of \"" + row.Text(5) +
                               "\" is not a whole number");
                return std::nullopt;
            }
            // A null recharge_from is valid and stays an empty optional, distinct from a time of 0
            // seconds.
            std::optional<TimePoint> rechargeFrom;
            if (const auto seconds = row.OptionalInt(3)) rechargeFrom = FromUnixSeconds(*seconds);
            return std::pair{DataKey{row.Int(0), row.Text(1)},
                             SalvagedRecords::Balance{row.Int(0), row.Text(1), {row.Int(2), rechargeFrom}}};
        },
        salvaged.lost);
    // Keyed by account and transaction id together, so the same id under two accounts gives two
    // records.
    salvaged.transactions = ReadFromBothEnds<DataKey, SalvagedRecords::Transaction>(
        *database, "currency_transactions",
        "account, transaction_id, code, balance, balance_change, created_at, typeof(transaction_id) = 'text' "
        "AND typeof(code) = 'text' AND typeof(balance) = 'integer' AND typeof(balance_change) = 'integer' "
        "AND typeof(created_at) = 'integer'",
        "account, transaction_id", "account DESC, transaction_id DESC",
        [](const Statement& row) -> std::optional<std::pair<DataKey, SalvagedRecords::Transaction>> {
            if (row.Int(6) == 0) return std::nullopt;
            return std::pair{DataKey{row.Int(0), row.Text(1)},
                             SalvagedRecords::Transaction{row.Int(0), row.Text(1),
                                                          CurrencyChange{row.Text(2), row.Int(3), row.Int(4)},
                                                          FromUnixSeconds(row.Int(5))}};
        },
        salvaged.lost);
    // A row read from both ends is named once.
    std::vector<std::string> named;
    // Tables can also share a line, when the list of tables itself cannot be read for the same
    // reason each time. The first of equal lines is kept, in its place.
    for (std::string& line : salvaged.lost)
        if (std::find(named.begin(), named.end(), line) == named.end()) named.push_back(std::move(line));
    salvaged.lost = std::move(named);
    return salvaged;
}

}  // namespace backend::sqlite
