#pragma once

#include <string>
#include <string_view>

// Languages go by the platform's English names for them ("Spanish"), the names that localization tables
// give their columns. A device set to a language without such a name is in this one.
inline constexpr std::string_view unknownLanguage = "Unknown";

// The device's language, from the locale named by the first of LANGUAGE (its first entry), LC_ALL,
// LC_MESSAGES and LANG that is set to something other than the plain "C"/"POSIX" locale. Unknown when none
// is.
std::string SystemLanguage();

// The language of a locale name such as "es_ES.UTF-8", "pt-BR" or "de": Unknown for a language we do not
// name.
std::string LanguageOfLocale(std::string_view locale);
