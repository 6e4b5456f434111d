#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "backend/sqlite/statement.h"

struct sqlite3;

namespace backend::sqlite {

// One connection to a database file. Not safe to use from two threads at once: its owner serialises.
class Database {
public:
    // Opens the file, creating it when missing. Throws SqliteError naming the file when it cannot.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A statement of `sql`, prepared once per connection and kept for the next call with the same text
    // (the program's own texts are few): preparing costs more than running most of them.
    Statement Prepare(std::string_view sql);
    // Runs fixed SQL text of the program itself (schema, pragmas), possibly several statements at once.
    // Never pass it text that holds outside input: that goes through Prepare and Bind.
    void ExecuteScript(const char* sql);
    // How long a statement waits for another connection's write lock before it fails as busy.
    void SetBusyTimeout(std::chrono::milliseconds timeout);
    // False once a transaction has ended, also when SQLite rolled it back on its own after a failure
    // (a full disk, an I/O error): then none of its writes will be committed.
    bool InTransaction() const;

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, IdleStatements, std::less<>> statements_;
};

// A transaction that rolls back unless committed. Writes take the write lock at the start (BEGIN
// IMMEDIATE), so two connections never both read and then both try to upgrade, which SQLite cannot
// resolve by waiting.
class Transaction {
public:
    enum class Kind { Read, Write };

    Transaction(Database& database, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& database_;
    bool open_ = true;
};

}  // namespace backend::sqlite
