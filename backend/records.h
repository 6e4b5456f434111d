#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/clock.h"

namespace backend {

// One value of a player's key/value store. The version starts at 1 and rises by one on every write of
// the key, also when the text written is the same as before.
struct PlayerDataRecord {
    std::string value;
    std::int64_t version = 0;
    TimePoint lastUpdated{};

    bool operator==(const PlayerDataRecord&) const = default;
};

using PlayerDataMap = std::map<std::string, PlayerDataRecord>;
using TitleDataMap = std::map<std::string, std::string>;

// How a recharging currency fills up: one unit per interval, never past the maximum by itself.
struct RechargeRule {
    std::chrono::seconds interval{0};
    std::int64_t max = 0;

    bool operator==(const RechargeRule&) const = default;
};

// A currency of the title, as the operator defines it.
struct CurrencyDefinition {
    std::string code;  // two characters, upper-case letters or digits ("LV", "CO")
    std::int64_t initialBalance = 0;
    std::optional<RechargeRule> recharge;  // none: the currency never recharges

    bool operator==(const CurrencyDefinition&) const = default;
};

// Where a recharging currency stands. A balance at or above its maximum has no next recharge time and
// 0 seconds to go.
struct RechargeInfo {
    std::int64_t rechargeMax = 0;
    std::optional<TimePoint> nextRechargeTime;
    std::int64_t secondsToRecharge = 0;

    bool operator==(const RechargeInfo&) const = default;
};

// A player's balances, by currency code. Only currencies that recharge have an entry in `recharges`.
struct Inventory {
    std::map<std::string, std::int64_t> balances;
    std::map<std::string, RechargeInfo> recharges;
};

// The one reply of a login: everything the game needs to start.
struct LoginReply {
    std::string playerId;
    bool newlyCreated = false;
    PlayerDataMap playerData;
    Inventory inventory;
    TitleDataMap titleData;
};

// The reply of an add or a subtract: the currency, its balance after the change, and the change itself
// (the amount, negative for a subtract).
struct CurrencyChange {
    std::string code;
    std::int64_t balance = 0;
    std::int64_t balanceChange = 0;

    bool operator==(const CurrencyChange&) const = default;
};

// What a three-way update of the title from its seed did to each title-data key: `added` (new in the
// seed), `updated` (the stored text was the old seed's, so it takes the new one), `kept` (the operator
// changed it, so the seed leaves it) and `unchanged` (the seed did not change it).
struct TitleUpdateReport {
    std::vector<std::string> addedCurrencies;
    std::vector<std::string> keptCurrencies;
    std::vector<std::string> addedTitleKeys;
    std::vector<std::string> updatedTitleKeys;
    std::vector<std::string> keptTitleKeys;
    std::vector<std::string> unchangedTitleKeys;
};

// What the title starts with. Seeding fills in only what the store does not have yet.
struct TitleSeed {
    std::vector<CurrencyDefinition> currencies;
    TitleDataMap titleData;
};

// What a seeding did: entries added, and entries already stored and left as the operator had them.
struct SeedReport {
    std::vector<std::string> addedCurrencies;
    std::vector<std::string> keptCurrencies;
    std::vector<std::string> addedTitleKeys;
    std::vector<std::string> keptTitleKeys;
};

}  // namespace backend
