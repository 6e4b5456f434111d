#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace backend::sqlite {

// Prepared statements of one SQL text that a connection keeps for its next use of the text.
using IdleStatements = std::vector<sqlite3_stmt*>;

// One prepared statement. Outside input only ever reaches SQL through Bind, never through the SQL text.
// Parameters are numbered from 1, columns from 0, as SQLite counts them.
class Statement {
public:
    // Prepares `sql` on `db`. With `home`, the statement goes back there, reset and with its bindings
    // cleared, when this object ends, instead of being thrown away.
    Statement(sqlite3* db, std::string_view sql, IdleStatements* home = nullptr);
    // Takes a statement kept in `home`, to give it back there when this object ends.
    Statement(sqlite3* db, sqlite3_stmt* kept, IdleStatements* home);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::optional<std::int64_t> valueOrNull);

    // Binds the arguments to parameters 1, 2, ... in order.
    template <class... Args>
    Statement& BindAll(const Args&... args) {
        int index = 0;
        (Bind(++index, args), ...);
        return *this;
    }

    // Moves to the next row: true while there is one, false once the statement is done.
    bool Step();
    // Steps until done, for statements that return no rows.
    void Run();
    // Makes the statement ready to run again; its bindings are kept until rebound.
    void Reset();

    std::int64_t Int(int column) const;
    std::optional<std::int64_t> OptionalInt(int column) const;
    std::string Text(int column) const;

private:
    [[noreturn]] void Fail(int resultCode) const;

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    IdleStatements* home_ = nullptr;
};

}  // namespace backend::sqlite
