#include "backend/result.h"

namespace backend {

std::string_view ErrorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::InvalidCustomId:
            return "InvalidCustomId";
        case ErrorCode::AccountNotFound:
            return "AccountNotFound";
        case ErrorCode::PlayerNotFound:
            return "PlayerNotFound";
        case ErrorCode::InvalidKey:
            return "InvalidKey";
        case ErrorCode::ValueTooLarge:
            return "ValueTooLarge";
        case ErrorCode::UnknownCurrency:
            return "UnknownCurrency";
        case ErrorCode::InvalidAmount:
            return "InvalidAmount";
        case ErrorCode::InsufficientFunds:
            return "InsufficientFunds";
        case ErrorCode::BalanceLimitExceeded:
            return "BalanceLimitExceeded";
        case ErrorCode::InvalidTitleSeed:
            return "InvalidTitleSeed";
        case ErrorCode::StorageFailure:
            return "StorageFailure";
        case ErrorCode::StoreUnavailable:
            return "StoreUnavailable";
        case ErrorCode::InvalidTransactionId:
            return "InvalidTransactionId";
    }
    return "Unknown";
}

}  // namespace backend
