#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/result.h"

namespace backend {

// Every error the core reports, with its message text. Texts that repeat the caller's input show it
// quoted, cut to a readable length, with control characters replaced, so a log line stays one line.

Error InvalidCustomIdError(std::string_view customId, std::size_t maxLength);
Error AccountNotFoundError(std::string_view customId);
Error PlayerNotFoundError(std::string_view playerId);
Error InvalidKeyError(std::string_view key, std::size_t maxLength);
Error ValueTooLargeError(std::string_view key, std::size_t bytes, std::size_t maxBytes);
Error UnknownCurrencyError(std::string_view code);
Error InvalidAmountError(std::int64_t amount, std::int64_t maxAmount);
Error InsufficientFundsError(std::string_view code, std::int64_t balance, std::int64_t amount);
Error BalanceLimitExceededError(std::string_view code, std::int64_t balance, std::int64_t amount,
                                std::int64_t maxBalance);
Error InvalidTitleSeedError(std::string_view where, std::string_view problem);
Error StorageFailureError(std::string_view detail);
Error StoreUnavailableError(std::string_view detail);
Error InvalidTransactionIdError(std::string_view transactionId, std::size_t maxLength);

// The input as it appears inside a message: in double quotes, at most 40 bytes, control bytes as '?'.
std::string QuotedForMessage(std::string_view text);

}  // namespace backend
