#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct pg_conn;
struct pg_result;

namespace backend::postgres {

// A failure reported by PostgreSQL or libpq, with the server's SQLSTATE ("40001" for a serialization
// failure) when there is one. It stays inside the backend: the core turns it into a StorageFailure.
class PostgresError : public std::runtime_error {
public:
    PostgresError(const std::string& message, std::string sqlState)
        : std::runtime_error(message), sqlState_(std::move(sqlState)) {}

    const std::string& SqlState() const { return sqlState_; }

private:
    std::string sqlState_;
};

// One parameter of a statement: a 64-bit integer, a byte string (sent as bytea, byte for byte, NUL
// bytes included) or NULL. Outside input only ever reaches SQL this way, never through the SQL text.
class Param {
public:
    Param(std::int64_t value);                 // NOLINT: implicit, so a call lists its values plainly
    Param(std::string_view bytes);             // NOLINT
    Param(const std::string& bytes);           // NOLINT
    Param(std::optional<std::int64_t> value);  // NOLINT

    unsigned int Type() const { return type_; }
    const char* Data() const { return null_ ? nullptr : data_.data(); }
    int Length() const { return static_cast<int>(data_.size()); }

private:
    unsigned int type_;
    std::string data_;
    bool null_ = false;
};

// The rows of one statement, every column in PostgreSQL's binary form: bigint columns read with Int,
// bytea columns with Bytes.
class Rows {
public:
    explicit Rows(pg_result* result) : result_(result) {}
    ~Rows();
    Rows(Rows&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    Rows& operator=(Rows&&) = delete;
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    int Count() const;
    bool Empty() const { return Count() == 0; }
    bool IsNull(int row, int column) const;
    std::int64_t Int(int row, int column) const;
    std::optional<std::int64_t> OptionalInt(int row, int column) const;
    std::string Bytes(int row, int column) const;

private:
    pg_result* result_;
};

// One connection to a PostgreSQL database. Not safe to use from two threads at once: its owner
// serialises. A connection that was lost (the server restarted) is opened again before the next
// transaction begins.
class Connection {
public:
    // `conninfo` is a "postgresql://" address or "key=value" settings, as libpq reads them. Throws
    // PostgresError with libpq's reason when the database cannot be reached.
    explicit Connection(const std::string& conninfo);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Rows Execute(std::string_view sql, std::initializer_list<Param> params = {});
    // Runs fixed SQL text of the program itself (schema, transaction control), possibly several
    // statements at once. Never pass it text that holds outside input.
    void ExecuteScript(const char* sql);
    // Opens the connection again if it was lost.
    void ReconnectIfLost();
    // Whether the connection was lost (the database restarted or ended it); known only once a
    // statement on it has failed.
    bool Lost() const;

private:
    pg_conn* connection_ = nullptr;
};

}  // namespace backend::postgres
