#pragma once

#include <cstdint>
#include <optional>

#include "backend/clock.h"
#include "backend/records.h"

namespace backend {

// A balance as the store keeps it: the amount at the last write, and the start of the recharge interval
// in progress (none while the balance is at or above its maximum).
struct StoredBalance {
    std::int64_t balance = 0;
    std::optional<TimePoint> rechargeFrom;

    bool operator==(const StoredBalance&) const = default;
};

// The opening balance of a currency for an account created, or a currency defined, at `at`: its initial
// balance, recharging from `at` when that is below the maximum.
StoredBalance OpeningBalance(const CurrencyDefinition& currency, TimePoint at);

// The balance as of `now`: one unit for every whole interval since `rechargeFrom`, stopping at the
// maximum. Reading never writes, so the stored row stays as it was; a time before `rechargeFrom` (the
// system clock was set back) counts as no time passed.
StoredBalance RechargedAsOf(const StoredBalance& stored, const RechargeRule& rule, TimePoint now);

// Where the recharge stands after a change to `newBalance` at `now`, given the balance recharged as of
// `now`: an interval in progress keeps running, a balance that falls below the maximum starts one, and
// a balance at or above the maximum has none.
std::optional<TimePoint> RechargeFromAfterChange(std::int64_t newBalance, const StoredBalance& recharged,
                                                 const RechargeRule& rule, TimePoint now);

// The recharge figures reported to the game for a balance recharged as of `now`.
RechargeInfo RechargeInfoOf(const StoredBalance& recharged, const RechargeRule& rule, TimePoint now);

}  // namespace backend
