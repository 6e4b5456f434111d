#include "platform/system_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

// ISO 639-1 codes (and the old codes some systems still report) of the languages the game ships and of the
// other common ones.
constexpr std::array<std::pair<std::string_view, std::string_view>, 49> languageNames{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},    {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},    {"gl", "Galician"},   {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},  {"hu", "Hungarian"},  {"id", "Indonesian"}, {"in", "Indonesian"},
    {"is", "Icelandic"}, {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},
    {"ko", "Korean"},    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},
    {"nb", "Norwegian"}, {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    {"zh", "Chinese"},
}};

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto found = std::find_if(languageNames.begin(), languageNames.end(),
                                    [&](const auto& entry) { return entry.first == code; });
    return std::string(found == languageNames.end() ? unknownLanguage : found->second);
}

std::string SystemLanguage() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr) continue;
        std::string_view locale(value);
        locale = locale.substr(0, locale.find(':'));
        if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) continue;
        return LanguageOfLocale(locale);
    }
    return std::string(unknownLanguage);
}
