#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "services/currency_code.h"

// One balance of a backend virtual currency, as the backend last reported it.
struct Currency {
    CurrencyCode code;
    int value = 0;
    // When the backend next recharges it; none when the backend reported none.
    std::optional<std::chrono::system_clock::time_point> rechargeTime;
    // The balance up to which the backend recharges it; 0 when the backend reported none.
    int maxValue = 0;

    Currency(CurrencyCode code, int value);

    bool Any() const { return value > 0; }
    // "5 LV": the balance, a blank and the code.
    std::string DisplayName() const;

    void SetValue(int newValue) { value = newValue; }
    void SetRechargeTime(std::chrono::system_clock::time_point time) { rechargeTime = time; }
    void SetMaxValue(int newMaxValue) { maxValue = newMaxValue; }
    void IncreaseValue(int amount);
    // A balance at or below 0 becomes 0; any other is lowered by `amount`, even below 0.
    void SubstractValue(int amount);
};
