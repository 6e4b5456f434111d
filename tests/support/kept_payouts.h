#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/outbox_file.h"

// `count` payouts of `amount` coins to "player-1", as an outbox keeps them before the backend has taken
// them: transaction ids `idPrefix` followed by firstIndex, firstIndex + 1, ...
inline std::vector<OutboxEntry> KeptPayouts(std::size_t count, int amount, const std::string& idPrefix,
                                            std::size_t firstIndex = 0) {
    std::vector<OutboxEntry> payouts;
    payouts.reserve(count);
    // Each payout is made whole at once: filled in field by field, GCC's optimiser took the currency code
    // for unset.
    for (std::size_t index = firstIndex; index < firstIndex + count; ++index)
        payouts.push_back({.kind = OutboxEntry::Kind::AddCurrency,
                           .playerId = "player-1",
                           .data = {},
                           .currencyCode = "CO",
                           .amount = amount,
                           .transactionId = idPrefix + std::to_string(index)});
    return payouts;
}
