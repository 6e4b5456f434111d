#include "backend/recharge.h"

#include <algorithm>

namespace backend {

StoredBalance RechargedAsOf(const StoredBalance& stored, const RechargeRule& rule, TimePoint now) {
    if (stored.balance >= rule.max) return {stored.balance, std::nullopt};
    // A balance below the maximum always has an interval running; one without is treated as starting now.
    const TimePoint from = std::min(stored.rechargeFrom.value_or(now), now);
    const std::int64_t steps = (now - from) / rule.interval;
    const std::int64_t balance = std::min(rule.max, stored.balance + steps);
    if (balance >= rule.max) return {balance, std::nullopt};
    return {balance, from + steps * rule.interval};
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
        info.nextRechargeTime = *recharged.rechargeFrom + rule.interval;
        info.secondsToRecharge = (*info.nextRechargeTime - now).count();
    }
    return info;
}

}  // namespace backend
