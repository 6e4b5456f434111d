#include "backend/server/api_error.h"

namespace backend::server {

ApiError BadRequest(std::string code, std::string message) {
    return {400, std::move(code), std::move(message)};
}

ApiError Unauthorized() {
    return {401, "Unauthorized", "The session ticket is missing, invalid or expired: log in again."};
}

ApiError FromCoreError(const Error& error) {
    const std::string code(ErrorCodeName(error.code));
    switch (error.code) {
        case ErrorCode::AccountNotFound:
            return {404, code, error.message};
        case ErrorCode::PlayerNotFound:
            // A well-signed ticket of a player this store does not have: as good as no ticket.
            return Unauthorized();
        case ErrorCode::InsufficientFunds:
        case ErrorCode::BalanceLimitExceeded:
            return {409, code, error.message};
        case ErrorCode::StorageFailure:
            return {500, code, "The backend store failed; try again later.", error.message};
        case ErrorCode::StoreUnavailable:
            return {503, code, "The backend store cannot be reached; try again in a moment.", error.message};
        case ErrorCode::InvalidCustomId:
        case ErrorCode::InvalidKey:
        case ErrorCode::ValueTooLarge:
        case ErrorCode::UnknownCurrency:
        case ErrorCode::InvalidAmount:
        case ErrorCode::InvalidTitleSeed:
        case ErrorCode::InvalidTransactionId:
            break;
    }
    return {400, code, error.message};
}

}  // namespace backend::server
