#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace backend {

// What went wrong, for a caller that reacts to it. The message beside it is for the person reading the
// log or the game's error handler, and names the input at fault.
enum class ErrorCode {
    InvalidCustomId,
    AccountNotFound,
    PlayerNotFound,
    InvalidKey,
    ValueTooLarge,
    UnknownCurrency,
    InvalidAmount,
    InsufficientFunds,
    BalanceLimitExceeded,
    InvalidTitleSeed,
    StorageFailure,
    // The store cannot be reached for now (its database restarting or out of reach); nothing of the call
    // was applied unless its commit was already on its way, and the same call may be sent again.
    StoreUnavailable,
    InvalidTransactionId,
};

// The code's name as written in the docs and logs ("InsufficientFunds").
std::string_view ErrorCodeName(ErrorCode code);

struct Error {
    ErrorCode code;
    std::string message;
};

// A value, or the error that kept the operation from producing one.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}      // NOLINT: implicit on purpose
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: implicit on purpose

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Asking a failed result for its value throws std::bad_variant_access.
    const T& Value() const& { return std::get<0>(state_); }
    T& Value() & { return std::get<0>(state_); }
    T&& Value() && { return std::get<0>(std::move(state_)); }
    // Asking a successful result for its error throws std::bad_variant_access.
    const Error& GetError() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

// An operation that has nothing to return but can fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}  // NOLINT: implicit on purpose

    bool Ok() const { return !error_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const Error& GetError() const { return error_.value(); }

private:
    std::optional<Error> error_;
};

}  // namespace backend
