#include "services/currency.h"

#include "engine/core/saturating_math.h"

Currency::Currency(CurrencyCode code, int value) : code(code), value(value) {}

std::string Currency::DisplayName() const { return std::to_string(value) + " " + CurrencyCodeName(code); }

void Currency::IncreaseValue(int amount) { value = engine::SaturatingAdd(value, amount); }

void Currency::SubstractValue(int amount) {
    value = value <= 0 ? 0 : engine::SaturatingSubtract(value, amount);
}
