#include "services/player_stored_text.h"

#include "engine/core/json_record.h"
#include "engine/core/log.h"
#include "engine/core/shown_text.h"
#include "services/player_record_checks.h"

namespace {

template <typename Record>
StoredTextReading ReadRecord(Record& record, PlayerDataKey key, std::string_view text) {
    const std::string keyName = PlayerDataKeyName(key);
    engine::JsonReadResult<Record> read = engine::ReadJson<Record>(text);
    if (!read.record) {
        engine::Log::Error("The stored " + keyName + " cannot be read (" + engine::ShownText(read.error) +
                           "); it counts as missing and keeps a new player's values.");
        return StoredTextReading::Unreadable;
    }
    for (const std::string& problem : read.problems)
        engine::Log::Error("The stored " + keyName + " has a bad field (" + engine::ShownText(problem) +
                           "); it keeps a new player's value.");
    std::vector<std::string> corrections;
    if constexpr (requires { CorrectRecord(*read.record); }) corrections = CorrectRecord(*read.record);
    for (const std::string& correction : corrections) {
        std::string message = "The stored " + keyName + " has a bad field (";
        message += correction;
        message += "); it is corrected.";
        engine::Log::Error(message);
    }
    record = std::move(*read.record);
    return read.problems.empty() && corrections.empty() ? StoredTextReading::AsWritten
                                                        : StoredTextReading::Corrected;
}

}  // namespace

std::string ToStoredText(const PlayerData& data, PlayerDataKey key) {
    switch (key) {
        case PlayerDataKey::UserData:
            return engine::WriteJson(data.userData);
        case PlayerDataKey::ProgressionData:
            return engine::WriteJson(data.progressionData);
        case PlayerDataKey::SettingsData:
            return engine::WriteJson(data.settingsData);
    }
    return {};
}

bool ReadStoredText(PlayerData& data, PlayerDataKey key, std::string_view text) {
    return ReadCheckedStoredText(data, key, text) != StoredTextReading::Unreadable;
}

StoredTextReading ReadCheckedStoredText(PlayerData& data, PlayerDataKey key, std::string_view text) {
    switch (key) {
        case PlayerDataKey::UserData:
            return ReadRecord(data.userData, key, text);
        case PlayerDataKey::ProgressionData:
            return ReadRecord(data.progressionData, key, text);
        case PlayerDataKey::SettingsData:
            return ReadRecord(data.settingsData, key, text);
    }
    return StoredTextReading::Unreadable;
}
