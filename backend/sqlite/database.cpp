#include "backend/sqlite/database.h"

#include <sqlite3.h>

#include <exception>
#include <mutex>
#include <string>

#include "backend/sqlite/sqlite_error.h"

namespace backend::sqlite {

namespace {

// SQLite counts the memory it holds under one mutex for the whole process, taken on every allocation:
// with connections on many threads that mutex, not the work, sets the pace. Nothing here reads the
// count. Only possible before SQLite starts; later it is refused and changes nothing.
void WithoutMemoryStatistics() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

Database::Database(const std::filesystem::path& file) : file_(file) {
    WithoutMemoryStatistics();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int result = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (result != SQLITE_OK) {
        std::string message =
            "cannot open " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        const int code = db_ ? sqlite3_extended_errcode(db_) : result;
        sqlite3_close(db_);
        throw SqliteError(message, code);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
    // Every kept statement first: a connection with statements left open does not close.
    for (auto& [sql, idle] : statements_) {
        for (sqlite3_stmt* statement : idle) sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

Statement Database::Prepare(std::string_view sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) found = statements_.emplace(std::string(sql), IdleStatements{}).first;
    IdleStatements& idle = found->second;
    if (idle.empty()) return Statement(db_, sql, &idle);
    sqlite3_stmt* kept = idle.back();
    idle.pop_back();
    return Statement(db_, kept, &idle);
}

void Database::ExecuteScript(const char* sql) {
    char* error = nullptr;
    const int result = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(result);
        sqlite3_free(error);
        throw SqliteError(message, sqlite3_extended_errcode(db_));
    }
}

void Database::SetBusyTimeout(std::chrono::milliseconds timeout) {
    sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
}

bool Database::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

Transaction::Transaction(Database& database, Kind kind) : database_(database) {
    database_.Prepare(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED").Run();
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        database_.Prepare("ROLLBACK").Run();
    } catch (const std::exception&) {
        // SQLite may already have rolled back on its own after the failure that brought us here.
    }
}

void Transaction::Commit() {
    database_.Prepare("COMMIT").Run();
    open_ = false;
}

}  // namespace backend::sqlite
