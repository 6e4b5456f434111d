#include "platform/localization_tables.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "platform/csv_reader.h"

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

std::string At(const std::string& fileName, int line) { return fileName + ":" + std::to_string(line) + ": "; }

std::vector<std::filesystem::path> TableFiles(const std::string& resourceName) {
    const std::filesystem::path root = engine::Assets::Root();
    std::error_code error;
    if (std::filesystem::is_directory(root / resourceName, error))
        return engine::Assets::ListFolder(resourceName, ".csv");
    const std::filesystem::path file = resourceName + ".csv";
    if (std::filesystem::is_regular_file(root / file, error)) return {file};
    return {};
}

}  // namespace

bool LocalizationTables::Load(const std::string& resourceName) {
    languages.clear();
    texts.clear();
    reportedMissing.clear();

    const std::vector<std::filesystem::path> files = TableFiles(resourceName);
    if (files.empty())
        engine::Log::Error("No localization tables named " + Quoted(resourceName) + " among the assets in " +
                           engine::Assets::Root().string() + ": every text will show its key.");
    for (const std::filesystem::path& file : files) {
        const std::optional<std::string> text = engine::Assets::ReadText(file);
        if (text)
            LoadTable(file.generic_string(), *text);
        else
            engine::Log::Error("Cannot read the localization table " + file.generic_string() + ".");
    }

    if (!HasLanguage(currentLanguage)) currentLanguage.clear();
    TextsChangedEvent.Raise();
    return !files.empty();
}

void LocalizationTables::LoadTable(const std::string& fileName, std::string_view text) {
    const CsvDocument document = ReadCsv(text, fileName);
    for (const std::string& error : document.errors) engine::Log::Error("Localization table " + error);
    if (document.records.empty()) {
        engine::Log::Error("Localization table " + fileName + " has no header row.");
        return;
    }

    // The language of each column, or none for the key column and for columns that cannot be used.
    const CsvRecord& header = document.records.front();
    std::vector<std::string> columnLanguages(header.fields.size());
    for (std::size_t column = 1; column < header.fields.size(); ++column) {
        const std::string& language = header.fields[column];
        const bool repeated =
            std::find(columnLanguages.begin(), columnLanguages.end(), language) != columnLanguages.end();
        if (language.empty() || repeated) {
            engine::Log::Error("Localization table " + At(fileName, header.line) + "column " +
                               std::to_string(column + 1) +
                               (language.empty() ? " has no language name" : " repeats " + Quoted(language)) +
                               "; the column is ignored.");
            continue;
        }
        columnLanguages[column] = language;
        if (!HasLanguage(language)) languages.push_back(language);
    }

    for (auto row = document.records.begin() + 1; row != document.records.end(); ++row) {
        const std::string where = "Localization table " + At(fileName, row->line);
        if (row->fields.size() != header.fields.size()) {
            engine::Log::Error(where + std::to_string(row->fields.size()) + " fields where the header has " +
                               std::to_string(header.fields.size()) + "; the row is ignored.");
            continue;
        }
        const std::string& key = row->fields.front();
        if (key.empty()) {
            engine::Log::Error(where + "a row without a key; the row is ignored.");
            continue;
        }
        auto [entry, added] = texts.try_emplace(key);
        if (!added) {
            engine::Log::Error(where + "the key " + Quoted(key) + " is already defined; the row is ignored.");
            continue;
        }
        for (std::size_t column = 1; column < row->fields.size(); ++column)
            if (!columnLanguages[column].empty() && !row->fields[column].empty())
                entry->second[columnLanguages[column]] = row->fields[column];
    }
}

bool LocalizationTables::HasLanguage(std::string_view language) {
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

bool LocalizationTables::SetCurrentLanguage(const std::string& language) {
    if (!HasLanguage(language)) {
        engine::Log::Error("The localization tables have no language " + Quoted(language) +
                           "; the language stays " + Quoted(currentLanguage) + ".");
        return false;
    }
    if (language != currentLanguage) {
        currentLanguage = language;
        TextsChangedEvent.Raise();
    }
    return true;
}

const std::string& LocalizationTables::ChooseLanguageAutomatically() {
    if (HasLanguage(fallbackLanguage))
        SetCurrentLanguage(std::string(fallbackLanguage));
    else if (!languages.empty())
        SetCurrentLanguage(languages.front());
    return currentLanguage;
}

const std::string* LocalizationTables::FindText(std::string_view key, std::string_view language) {
    const auto entry = texts.find(std::string(key));
    if (entry == texts.end()) return nullptr;
    const auto text = entry->second.find(std::string(language));
    return text == entry->second.end() ? nullptr : &text->second;
}

std::string LocalizationTables::GetText(std::string_view key) {
    if (const std::string* text = FindText(key, currentLanguage)) return *text;
    if (currentLanguage != fallbackLanguage) {
        if (const std::string* english = FindText(key, fallbackLanguage)) {
            if (!currentLanguage.empty())
                ReportOnce(currentLanguage, key,
                           "No " + currentLanguage + " text for the localization key " + Quoted(key) +
                               "; showing the English one.");
            return *english;
        }
    }
    ReportOnce(currentLanguage, key,
               "No text for the localization key " + Quoted(key) + "; showing the key.");
    return std::string(key);
}

void LocalizationTables::ReportOnce(std::string_view language, std::string_view key,
                                    const std::string& message) {
    std::string entry = std::string(language) + '\n' + std::string(key);
    if (reportedMissing.insert(std::move(entry)).second) engine::Log::Error(message);
}
