#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/number_text.h"

// Every text the game builds in code, by key, in the player's language. It loads the tables at start-up and
// picks the language: the one the player chose, or else the device's, or else the tables' automatic choice.
// The settings change the language through the tables themselves (LocalizationTables).
namespace localization {

namespace detail {

void InitWithStoredLanguage(std::string& language);
std::string FillPlaceholders(std::string_view localizationKey, const std::string& text,
                             const std::vector<std::string>& arguments);

template <typename T>
std::string ArgumentText(const T& argument) {
    if constexpr (std::same_as<T, bool>) {
        return argument ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        return engine::ShortestText(argument);
    } else if constexpr (std::is_arithmetic_v<T>) {
        // The shortest form that reads back as the same number: 3, 1.5, 0.1.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, argument);
        return std::string(buffer, result.ptr);
    } else {
        static_assert(std::convertible_to<const T&, std::string_view>, "a number or a text");
        return std::string(std::string_view(argument));
    }
}

}  // namespace detail

// The languages the tables hold texts for, in the tables' order.
inline std::vector<std::string> availableLanguages;

// Loads the tables named "Localization" and makes the device's language current when they have it.
void Init();
// Init(), then applies the player's stored language, or stores the chosen one when none is stored yet.
// A stored language the tables do not have is kept in the settings but not applied.
template <typename PlayerSettingsData>
requires requires(PlayerSettingsData& settings) {
    { settings.language } -> std::same_as<std::string&>;
}
void Init(PlayerSettingsData& playerSettingsData) {
    detail::InitWithStoredLanguage(playerSettingsData.language);
}

// The text of the key in the current language.
std::string Localize(std::string_view localizationKey);
// The same, with {0}, {1}, … replaced by the arguments in order: numbers in plain decimal ("3", "1.5"),
// texts as they are.
template <typename... Args>
requires(sizeof...(Args) > 0) std::string Localize(std::string_view localizationKey, const Args&... args) {
    return detail::FillPlaceholders(localizationKey, Localize(localizationKey),
                                    {detail::ArgumentText(args)...});
}

}  // namespace localization
