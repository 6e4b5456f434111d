#include "services/currency_code.h"

std::string CurrencyCodeName(CurrencyCode code) { return code == CurrencyCode::LV ? "LV" : "CO"; }

std::optional<CurrencyCode> CurrencyCodeFromName(std::string_view name) {
    if (name == "LV") return CurrencyCode::LV;
    if (name == "CO") return CurrencyCode::CO;
    return std::nullopt;
}
