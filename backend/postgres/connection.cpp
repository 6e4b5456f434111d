#include "backend/postgres/connection.h"

#include <endian.h>
#include <libpq-fe.h>

#include <cstring>
#include <vector>

namespace backend::postgres {

namespace {

// PostgreSQL's type ids, from its catalogue (pg_type.oid).
constexpr Oid kInt8 = 20;
constexpr Oid kBytea = 17;

std::string ConnectionMessage(const pg_conn* connection) {
    std::string message = connection ? PQerrorMessage(connection) : "out of memory";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

// Throws for a result that is not a success, with the server's message and SQLSTATE.
void Check(pg_result* result, const pg_conn* connection) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    std::string message = result ? PQresultErrorMessage(result) : "";
    if (message.empty()) message = ConnectionMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string sqlState = state ? state : "";
    PQclear(result);
    throw PostgresError("PostgreSQL: " + message, sqlState);
}

}  // namespace

Param::Param(std::int64_t value) : type_(kInt8), data_(sizeof(std::uint64_t), '\0') {
    const std::uint64_t network = htobe64(static_cast<std::uint64_t>(value));
    std::memcpy(data_.data(), &network, sizeof network);
}

Param::Param(std::string_view bytes) : type_(kBytea), data_(bytes) {}

Param::Param(const std::string& bytes) : Param(std::string_view(bytes)) {}

Param::Param(std::optional<std::int64_t> value) : Param(value.value_or(0)) { null_ = !value.has_value(); }

Rows::~Rows() { PQclear(result_); }

int Rows::Count() const { return PQntuples(result_); }

bool Rows::IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

std::int64_t Rows::Int(int row, int column) const {
    const char* value = PQgetvalue(result_, row, column);
    switch (PQgetlength(result_, row, column)) {
        case 8: {
            std::uint64_t network = 0;
            std::memcpy(&network, value, sizeof network);
            return static_cast<std::int64_t>(be64toh(network));
        }
        case 4: {
            std::uint32_t network = 0;
            std::memcpy(&network, value, sizeof network);
            return static_cast<std::int32_t>(be32toh(network));
        }
        default:
            throw PostgresError("PostgreSQL: column " + std::to_string(column) + " is not an integer", "");
    }
}

std::optional<std::int64_t> Rows::OptionalInt(int row, int column) const {
    if (IsNull(row, column)) return std::nullopt;
    return Int(row, column);
}

std::string Rows::Bytes(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column),
                       static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

Connection::Connection(const std::string& conninfo) {
    connection_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(connection_) != CONNECTION_OK) {
        std::string message = ConnectionMessage(connection_);
        PQfinish(connection_);
        throw PostgresError(message, "");
    }
    // Notices (a ROLLBACK with nothing to roll back, a table that already exists) are not failures and
    // would only clutter the server's log.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
}

Connection::~Connection() { PQfinish(connection_); }

Rows Connection::Execute(std::string_view sql, std::initializer_list<Param> params) {
    std::vector<Oid> types;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Param& param : params) {
        types.push_back(param.Type());
        values.push_back(param.Data());
        lengths.push_back(param.Length());
        formats.push_back(1);
    }
    const std::string text(sql);
    pg_result* result = PQexecParams(connection_, text.c_str(), static_cast<int>(params.size()), types.data(),
                                     values.data(), lengths.data(), formats.data(), 1);
    Check(result, connection_);
    return Rows(result);
}

void Connection::ExecuteScript(const char* sql) {
    pg_result* result = PQexec(connection_, sql);
    Check(result, connection_);
    PQclear(result);
}

bool Connection::Lost() const { return PQstatus(connection_) != CONNECTION_OK; }

void Connection::ReconnectIfLost() {
    if (PQstatus(connection_) == CONNECTION_OK) return;
    PQreset(connection_);
    if (PQstatus(connection_) != CONNECTION_OK) throw PostgresError(ConnectionMessage(connection_), "");
}

}  // namespace backend::postgres
