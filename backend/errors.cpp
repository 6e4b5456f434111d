#include "backend/errors.h"

#include <string>

namespace backend {

namespace {

constexpr std::size_t kQuotedLength = 40;

std::string Str(std::int64_t value) { return std::to_string(value); }
std::string Str(std::size_t value) { return std::to_string(value); }

}  // namespace

std::string QuotedForMessage(std::string_view text) {
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size() && i < kQuotedLength; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        quoted += (byte < 0x20 || byte == 0x7F) ? '?' : text[i];
    }
    if (text.size() > kQuotedLength) quoted += "...";
    return quoted + "\"";
}

Error InvalidCustomIdError(std::string_view customId, std::size_t maxLength) {
    return {ErrorCode::InvalidCustomId, "The custom id " + QuotedForMessage(customId) +
                                            " is not valid: it must be 1 to " + Str(maxLength) +
                                            " bytes long, without control characters."};
}

Error AccountNotFoundError(std::string_view customId) {
    return {ErrorCode::AccountNotFound,
            "No account is registered for the custom id " + QuotedForMessage(customId) + "."};
}

Error PlayerNotFoundError(std::string_view playerId) {
    return {ErrorCode::PlayerNotFound, "No player has the id " + QuotedForMessage(playerId) + "."};
}

Error InvalidKeyError(std::string_view key, std::size_t maxLength) {
    return {ErrorCode::InvalidKey, "The key " + QuotedForMessage(key) + " is not valid: it must be 1 to " +
                                       Str(maxLength) + " bytes long, without control characters."};
}

Error ValueTooLargeError(std::string_view key, std::size_t bytes, std::size_t maxBytes) {
    return {ErrorCode::ValueTooLarge, "The value of key " + QuotedForMessage(key) + " is " + Str(bytes) +
                                          " bytes long; the largest allowed is " + Str(maxBytes) + " bytes."};
}

Error UnknownCurrencyError(std::string_view code) {
    return {ErrorCode::UnknownCurrency, "The title has no currency " + QuotedForMessage(code) + "."};
}

Error InvalidAmountError(std::int64_t amount, std::int64_t maxAmount) {
    return {ErrorCode::InvalidAmount,
            "The amount " + Str(amount) + " is not valid: it must be between 1 and " + Str(maxAmount) + "."};
}

Error InsufficientFundsError(std::string_view code, std::int64_t balance, std::int64_t amount) {
    return {ErrorCode::InsufficientFunds, "Insufficient funds: the " + std::string(code) + " balance is " +
                                              Str(balance) + ", which cannot pay " + Str(amount) + "."};
}

Error BalanceLimitExceededError(std::string_view code, std::int64_t balance, std::int64_t amount,
                                std::int64_t maxBalance) {
    return {ErrorCode::BalanceLimitExceeded, "The " + std::string(code) + " balance of " + Str(balance) +
                                                 " cannot rise by " + Str(amount) +
                                                 ": the largest balance is " + Str(maxBalance) + "."};
}

Error InvalidTitleSeedError(std::string_view where, std::string_view problem) {
    return {ErrorCode::InvalidTitleSeed, std::string(where) + ": " + std::string(problem)};
}

Error StorageFailureError(std::string_view detail) {
    return {ErrorCode::StorageFailure, "The backend store failed: " + std::string(detail)};
}

Error StoreUnavailableError(std::string_view detail) {
    return {ErrorCode::StoreUnavailable, "The backend store cannot be reached: " + std::string(detail)};
}

Error InvalidTransactionIdError(std::string_view transactionId, std::size_t maxLength) {
    return {ErrorCode::InvalidTransactionId, "The transaction id " + QuotedForMessage(transactionId) +
                                                 " is not valid: it must be 1 to " + Str(maxLength) +
                                                 " of the characters A-Z, a-z, 0-9, '_', '.' and '-'."};
}

}  // namespace backend
