#pragma once

#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "platform/game_backend.h"
#include "platform/promise.h"
#include "services/currency.h"
#include "services/currency_code.h"

// Reads and changes the player's balances on the backend, and turns the backend's balances into
// Currency values. The game knows two currencies, LV and CO: any other code from the backend is a
// failure, thrown by the conversions as std::runtime_error and rejecting the operations' promises.
namespace CurrencyService {

// The balance, next recharge time and recharge maximum of one currency, from the player's inventory.
Promise<Currency> GetCurrency(CurrencyCode currencyCode);
// Resolve with the code and the balance the backend reports after the change (no recharge data).
Promise<Currency> IncreaseCurrency(CurrencyCode currencyCode, int amount);
// With a transaction id, the backend applies the subtraction once however often it is sent.
Promise<Currency> SubstractCurrency(CurrencyCode currencyCode, int amount,
                                    const std::string& transactionId = {});

// One Currency per balance, in the balances' order.
std::vector<Currency> CurrenciesFromBackendCurrencies(
    const engine::OrderedMap<int>& balances, const engine::OrderedMap<BackendCurrencyRecharge>& recharges);
// The recharge time and maximum come from the code's entry in `recharges`; without one there is no
// recharge time and the maximum is 0.
Currency CurrencyFromBackendCurrency(const std::string& code, int value,
                                     const engine::OrderedMap<BackendCurrencyRecharge>& recharges);

}  // namespace CurrencyService
