#pragma once

#include <optional>
#include <string>
#include <string_view>

// The backend's virtual currencies; their names are the codes the backend knows them by.
enum class CurrencyCode { LV = 0, CO = 1 };

std::string CurrencyCodeName(CurrencyCode code);
// The currency a backend code names, exactly and case-sensitively; none for any other text.
std::optional<CurrencyCode> CurrencyCodeFromName(std::string_view name);
