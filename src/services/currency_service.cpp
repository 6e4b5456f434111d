#include "services/currency_service.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace {

CurrencyCode KnownCurrency(const std::string& code) {
    const std::optional<CurrencyCode> known = CurrencyCodeFromName(code);
    if (!known)
        throw std::runtime_error("The backend's currency \"" + code +
                                 "\" is not one the game knows: only LV and CO are.");
    return *known;
}

Currency FromChange(const BackendCurrencyChange& change) {
    return Currency(KnownCurrency(change.currencyCode), change.balance);
}

}  // namespace

Promise<Currency> CurrencyService::GetCurrency(CurrencyCode currencyCode) {
    return GameBackend::Instance().GetInventory().Then([currencyCode](const BackendInventory& inventory) {
        const std::string code = CurrencyCodeName(currencyCode);
        const int* balance = inventory.balances.Find(code);
        if (balance == nullptr) throw std::runtime_error("The backend reported no " + code + " balance.");
        return CurrencyFromBackendCurrency(code, *balance, inventory.recharges);
    });
}

Promise<Currency> CurrencyService::IncreaseCurrency(CurrencyCode currencyCode, int amount) {
    return GameBackend::Instance()
        .AddVirtualCurrency(CurrencyCodeName(currencyCode), amount, {})
        .Then(FromChange);
}

Promise<Currency> CurrencyService::SubstractCurrency(CurrencyCode currencyCode, int amount,
                                                     const std::string& transactionId) {
    return GameBackend::Instance()
        .SubtractVirtualCurrency(CurrencyCodeName(currencyCode), amount, transactionId)
        .Then(FromChange);
}

std::vector<Currency> CurrencyService::CurrenciesFromBackendCurrencies(
    const engine::OrderedMap<int>& balances, const engine::OrderedMap<BackendCurrencyRecharge>& recharges) {
    std::vector<Currency> currencies;
    for (const auto& [code, balance] : balances)
        currencies.push_back(CurrencyFromBackendCurrency(code, balance, recharges));
    return currencies;
}

Currency CurrencyService::CurrencyFromBackendCurrency(
    const std::string& code, int value, const engine::OrderedMap<BackendCurrencyRecharge>& recharges) {
    const CurrencyCode known = KnownCurrency(code);
    // A balance is never below 0 on a sound backend; a damaged one must not let a debt play.
    if (value < 0) {
        engine::Log::Error("The backend's " + code + " balance of " + std::to_string(value) +
                           " is below 0; it reads as 0.");
        value = 0;
    }
    Currency currency(known, value);
    if (const BackendCurrencyRecharge* recharge = recharges.Find(code)) {
        if (recharge->rechargeTime) currency.SetRechargeTime(*recharge->rechargeTime);
        currency.SetMaxValue(recharge->rechargeMax);
    }
    return currency;
}
