#include "backend/recharge.h"

#include <algorithm>
#include <limits>

namespace backend {

namespace {

// a + b held at the ends of the 64-bit range: stored times and rules may hold any value.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

TimePoint Later(TimePoint time, std::chrono::seconds by) {
    return TimePoint{std::chrono::seconds{SaturatingAdd(time.time_since_epoch().count(), by.count())}};
}

}  // namespace

StoredBalance OpeningBalance(const CurrencyDefinition& currency, TimePoint at) {
    StoredBalance opening{currency.initialBalance, std::nullopt};
    if (currency.recharge && currency.initialBalance < currency.recharge->max) opening.rechargeFrom = at;
    return opening;
}

StoredBalance RechargedAsOf(const StoredBalance& stored, const RechargeRule& rule, TimePoint now) {
    // An interval of no length is no recharge (the store reads one as none; this keeps the division safe).
    if (stored.balance >= rule.max || rule.interval.count() <= 0) return {stored.balance, std::nullopt};
    // A balance below the maximum always has an interval running; one without is treated as starting now.
    const TimePoint from = std::min(stored.rechargeFrom.value_or(now), now);
    const std::int64_t elapsed =
        SaturatingSubtract(now.time_since_epoch().count(), from.time_since_epoch().count());
    const std::int64_t steps = elapsed / rule.interval.count();
    // Compared as a gap, so that a start far in the past cannot carry the sum over the top.
    if (steps >= rule.max - stored.balance) return {rule.max, std::nullopt};
    // steps whole intervals fit between `from` and `now`, so this cannot overflow.
    return {stored.balance + steps, from + std::chrono::seconds{steps * rule.interval.count()}};
}

std::optional<TimePoint> RechargeFromAfterChange(std::int64_t newBalance, const StoredBalance& recharged,
                                                 const RechargeRule& rule, TimePoint now) {
    if (newBalance >= rule.max) return std::nullopt;
    return recharged.rechargeFrom.value_or(now);
}

RechargeInfo RechargeInfoOf(const StoredBalance& recharged, const RechargeRule& rule, TimePoint now) {
    RechargeInfo info;
    info.rechargeMax = rule.max;
    if (recharged.rechargeFrom) {
        info.nextRechargeTime = Later(*recharged.rechargeFrom, rule.interval);
        info.secondsToRecharge = SaturatingSubtract(info.nextRechargeTime->time_since_epoch().count(),
                                                    now.time_since_epoch().count());
    }
    return info;
}

}  // namespace backend
