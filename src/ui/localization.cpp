#include "ui/localization.h"

#include <algorithm>

#include "engine/core/log.h"
#include "platform/localization_tables.h"
#include "platform/system_language.h"

namespace {
constexpr const char* tablesResourceName = "Localization";

bool IsAvailable(const std::string& language) {
    const auto& languages = localization::availableLanguages;
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

// The device's language when the tables have it, else the tables' automatic choice.
void UseDeviceLanguage() {
    const std::string deviceLanguage = SystemLanguage();
    if (IsAvailable(deviceLanguage))
        LocalizationTables::SetCurrentLanguage(deviceLanguage);
    else
        LocalizationTables::ChooseLanguageAutomatically();
}
}  // namespace

namespace localization {

void Init() {
    LocalizationTables::Load(tablesResourceName);
    availableLanguages = LocalizationTables::Languages();
    UseDeviceLanguage();
}

void detail::InitWithStoredLanguage(std::string& language) {
    Init();
    if (language.empty())
        language = LocalizationTables::CurrentLanguage();
    else if (IsAvailable(language))
        LocalizationTables::SetCurrentLanguage(language);
}

std::string Localize(std::string_view localizationKey) {
    return LocalizationTables::GetText(localizationKey);
}

std::string detail::FillPlaceholders(std::string_view localizationKey, const std::string& text,
                                     const std::vector<std::string>& arguments) {
    std::string filled;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('{', position);
        const std::size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) break;
        const std::string_view inside(text.data() + open + 1, close - open - 1);
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        filled.append(text, position, open - position);
        if (inside.empty() || error != std::errc() || end != inside.data() + inside.size()) {
            // Not a placeholder: a brace of the text itself.
            filled += '{';
            position = open + 1;
            continue;
        }
        if (index < arguments.size()) {
            filled += arguments[index];
        } else {
            engine::Log::Error("The text of the localization key \"" + std::string(localizationKey) +
                               "\" has the placeholder {" + std::string(inside) + "}, but " +
                               std::to_string(arguments.size()) + " argument(s) were given.");
            filled.append(text, open, close - open + 1);
        }
        position = close + 1;
    }
    if (position < text.size()) filled.append(text, position);
    return filled;
}

}  // namespace localization
