#pragma once

#include <stdexcept>
#include <string>

namespace backend::sqlite {

// A failure reported by SQLite. It stays inside the backend: the core turns it into a StorageFailure
// result, so callers never see an exception.
class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& message, int resultCode)
        : std::runtime_error(message), resultCode_(resultCode) {}

    // SQLite's extended result code (SQLITE_CONSTRAINT_UNIQUE, SQLITE_BUSY, ...).
    int ResultCode() const { return resultCode_; }

private:
    int resultCode_;
};

}  // namespace backend::sqlite
