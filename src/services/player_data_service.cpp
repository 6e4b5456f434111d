#include "services/player_data_service.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/player_data_key.h"
#include "services/player_stored_text.h"

namespace {

const std::vector<PlayerDataKey> kAllKeys(kPlayerDataKeys.begin(), kPlayerDataKeys.end());

// The caller's fault, named: a key listed twice.
std::optional<std::string> ListedTwice(const std::vector<PlayerDataKey>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (keys[j] == keys[i])
                return "The player data key " + PlayerDataKeyName(keys[i]) + " is listed twice.";
    return std::nullopt;
}

const std::vector<PlayerDataKey>& Checked(const std::vector<PlayerDataKey>& keys) {
    if (const std::optional<std::string> fault = ListedTwice(keys)) throw std::invalid_argument(*fault);
    return keys;
}

std::vector<std::string> Names(const std::vector<PlayerDataKey>& keys) {
    std::vector<std::string> names;
    names.reserve(keys.size());
    for (PlayerDataKey key : keys) names.push_back(PlayerDataKeyName(key));
    return names;
}

}  // namespace

std::vector<std::string> PlayerDataService::PlayerDataKeys() { return Names(kAllKeys); }

Promise<PlayerData> PlayerDataService::GetPlayerData() { return GetPlayerData(kAllKeys); }

Promise<PlayerData> PlayerDataService::GetPlayerData(const std::vector<PlayerDataKey>& keys) {
    return GameBackend::Instance()
        .GetPlayerData(Names(keys))
        .Then([keys](const engine::OrderedMap<BackendDataRecord>& resultData) {
            if (resultData.Empty()) throw std::runtime_error(GetPlayerDataErrorMessage);
            return PlayerDataFromBackendPlayerData(resultData, keys);
        });
}

Promise<void> PlayerDataService::SetPlayerData(const PlayerData& playerData) {
    return SetPlayerData(playerData, kAllKeys);
}

Promise<void> PlayerDataService::SetPlayerData(const PlayerData& playerData,
                                               const std::vector<PlayerDataKey>& keys) {
    if (const std::optional<std::string> fault = ListedTwice(keys)) return Promise<void>::Rejected({*fault});
    if (keys.empty()) return Promise<void>::Rejected({SetPlayerDataErrorMessage});
    return GameBackend::Instance().UpdatePlayerData(PlayerDataToBackendPlayerData(playerData, keys));
}

engine::OrderedMap<std::string> PlayerDataService::PlayerDataToBackendPlayerData(
    const PlayerData& playerData) {
    return PlayerDataToBackendPlayerData(playerData, kAllKeys);
}

engine::OrderedMap<std::string> PlayerDataService::PlayerDataToBackendPlayerData(
    const PlayerData& playerData, const std::vector<PlayerDataKey>& keys) {
    engine::OrderedMap<std::string> data;
    for (PlayerDataKey key : Checked(keys)) data.Set(PlayerDataKeyName(key), ToStoredText(playerData, key));
    return data;
}

PlayerData PlayerDataService::PlayerDataFromBackendPlayerData(
    const engine::OrderedMap<BackendDataRecord>& resultData) {
    return PlayerDataFromBackendPlayerData(resultData, kAllKeys);
}

PlayerData PlayerDataService::PlayerDataFromBackendPlayerData(
    const engine::OrderedMap<BackendDataRecord>& resultData, std::vector<PlayerDataKey>& faultyKeys) {
    PlayerData playerData;
    for (PlayerDataKey key : kPlayerDataKeys)
        if (const BackendDataRecord* record = resultData.Find(PlayerDataKeyName(key)))
            if (ReadCheckedStoredText(playerData, key, record->value) != StoredTextReading::AsWritten)
                faultyKeys.push_back(key);
    return playerData;
}

PlayerData PlayerDataService::PlayerDataFromBackendPlayerData(
    const engine::OrderedMap<BackendDataRecord>& resultData, const std::vector<PlayerDataKey>& keys) {
    PlayerData playerData;
    for (PlayerDataKey key : Checked(keys))
        if (const BackendDataRecord* record = resultData.Find(PlayerDataKeyName(key)))
            ReadStoredText(playerData, key, record->value);
    return playerData;
}
