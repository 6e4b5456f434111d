#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/events/event.h"

// The game's localization-table package: one text per key and language, read from CSV tables among the
// assets. A table's first row names its columns: the key column first, then one column per language, named
// as the platform names languages ("English", "Spanish"). Each later row is a key and its texts; an empty
// cell means the language has no text for that key.
//
// A key without a text in the current language shows its English text, and failing that the key itself, so
// a missing translation is visible but never blank; each such key is logged once per language.
class LocalizationTables {
public:
    LocalizationTables() = delete;

    // The language that the automatic choice prefers.
    static constexpr std::string_view fallbackLanguage = "English";

    // Loads the tables stored under `resourceName`: every .csv file of the assets folder of that name, in
    // file-name order, or else the one file `resourceName`.csv. Replaces what was loaded before; the current
    // language stays if the new tables still have it. Faults of a table are logged with file and line, and
    // its sound rows are still used. False when there is no table at all.
    static bool Load(const std::string& resourceName);

    // The languages of the loaded tables, in the order their columns first appear.
    static const std::vector<std::string>& Languages() { return languages; }
    static bool HasLanguage(std::string_view language);

    // Empty until a language is made current.
    static const std::string& CurrentLanguage() { return currentLanguage; }
    // False, logged and ignored for a language the tables do not have.
    static bool SetCurrentLanguage(const std::string& language);
    // Makes English current, or the first language when the tables have no English; returns it (empty when
    // the tables have no language at all).
    static const std::string& ChooseLanguageAutomatically();

    // The text of `key` in the current language, with the fallbacks above.
    static std::string GetText(std::string_view key);

    // Raised when the text of any key may have changed: new tables, or another current language. The
    // tables are the whole game's, so their event is too.
    static inline engine::Event<LocalizationTables> TextsChangedEvent;

private:
    static void LoadTable(const std::string& fileName, std::string_view text);
    static const std::string* FindText(std::string_view key, std::string_view language);
    static void ReportOnce(std::string_view language, std::string_view key, const std::string& message);

    static inline std::vector<std::string> languages;
    static inline std::string currentLanguage;
    // Key, then language, then text.
    static inline std::unordered_map<std::string, std::unordered_map<std::string, std::string>> texts;
    static inline std::set<std::string> reportedMissing;
};
