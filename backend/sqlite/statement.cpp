#include "backend/sqlite/statement.h"

#include <sqlite3.h>

#include <new>
#include <utility>

#include "backend/sqlite/sqlite_error.h"

namespace backend::sqlite {

Statement::Statement(sqlite3* db, std::string_view sql, IdleStatements* home) : db_(db), home_(home) {
    const unsigned flags = home_ ? SQLITE_PREPARE_PERSISTENT : 0;
    const int result =
        sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), flags, &statement_, nullptr);
    if (result != SQLITE_OK) {
        throw SqliteError("cannot prepare \"" + std::string(sql) + "\": " + sqlite3_errmsg(db_),
                          sqlite3_extended_errcode(db_));
    }
}

Statement::Statement(sqlite3* db, sqlite3_stmt* kept, IdleStatements* home)
    : db_(db), statement_(kept), home_(home) {}

Statement::~Statement() {
    if (!statement_) return;
    if (home_) {
        // Reset ends the statement's hold on the database, as finalizing would.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        try {
            home_->push_back(statement_);
            return;
        } catch (const std::bad_alloc&) {
            // No room to keep it: thrown away below, and prepared again next time.
        }
    }
    sqlite3_finalize(statement_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)), home_(other.home_) {}

Statement& Statement::Bind(int index, std::int64_t value) {
    const int result = sqlite3_bind_int64(statement_, index, value);
    if (result != SQLITE_OK) Fail(result);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the text, so the caller's buffer may go away before the step.
    const int result =
        sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (result != SQLITE_OK) Fail(result);
    return *this;
}

Statement& Statement::Bind(int index, std::optional<std::int64_t> valueOrNull) {
    if (valueOrNull) return Bind(index, *valueOrNull);
    const int result = sqlite3_bind_null(statement_, index);
    if (result != SQLITE_OK) Fail(result);
    return *this;
}

bool Statement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail(result);
}

void Statement::Run() {
    while (Step()) {
    }
}

void Statement::Reset() { sqlite3_reset(statement_); }

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::optional<std::int64_t> Statement::OptionalInt(int column) const {
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
    return Int(column);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int bytes = sqlite3_column_bytes(statement_, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

void Statement::Fail(int resultCode) const {
    // The statement is left reset so that a transaction around it can still roll back cleanly.
    std::string message = std::string(sqlite3_errmsg(db_)) + " (in \"" + sqlite3_sql(statement_) + "\")";
    const int extended = sqlite3_extended_errcode(db_);
    sqlite3_reset(statement_);
    throw SqliteError(message, extended != SQLITE_OK ? extended : resultCode);
}

}  // namespace backend::sqlite
