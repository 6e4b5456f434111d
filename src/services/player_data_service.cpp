#include "services/player_data_service.h"

#include <stdexcept>

#include "services/player_data_key.h"
#include "services/player_stored_text.h"

namespace {

// The keys the list names, in its order.
std::vector<PlayerDataKey> KeysNamed(const std::vector<std::string>& names) {
    std::vector<PlayerDataKey> keys;
    for (const std::string& name : names) {
        const std::optional<PlayerDataKey> key = PlayerDataKeyFromName(name);
        if (!key)
            throw std::invalid_argument("\"" + name +
                                        "\" is not a player data key: the keys are UserData, ProgressionData "
                                        "and SettingsData.");
        for (PlayerDataKey listed : keys)
            if (listed == *key)
                throw std::invalid_argument("The player data key " + name + " is listed twice.");
        keys.push_back(*key);
    }
    return keys;
}

}  // namespace

std::vector<std::string> PlayerDataService::PlayerDataKeys() {
    return {PlayerDataKeyName(PlayerDataKey::UserData), PlayerDataKeyName(PlayerDataKey::ProgressionData),
            PlayerDataKeyName(PlayerDataKey::SettingsData)};
}

Promise<PlayerData> PlayerDataService::GetPlayerData() { return GetPlayerData(PlayerDataKeys()); }

Promise<PlayerData> PlayerDataService::GetPlayerData(const std::vector<std::string>& keys) {
    return GameBackend::Instance().GetPlayerData(keys).Then(
        [keys](const engine::OrderedMap<BackendDataRecord>& resultData) {
            if (resultData.Empty()) throw std::runtime_error(GetPlayerDataErrorMessage);
            return PlayerDataFromBackendPlayerData(resultData, keys);
        });
}

Promise<void> PlayerDataService::SetPlayerData(const PlayerData& playerData) {
    return SetPlayerData(playerData, PlayerDataKeys());
}

Promise<void> PlayerDataService::SetPlayerData(const PlayerData& playerData,
                                               const std::vector<std::string>& keys) {
    engine::OrderedMap<std::string> data;
    try {
        data = PlayerDataToBackendPlayerData(playerData, keys);
    } catch (const std::invalid_argument& fault) {
        return Promise<void>::Rejected({fault.what()});
    }
    if (data.Empty()) return Promise<void>::Rejected({SerPlayerDataErrorMessage});
    return GameBackend::Instance().UpdatePlayerData(data);
}

engine::OrderedMap<std::string> PlayerDataService::PlayerDataToBackendPlayerData(
    const PlayerData& playerData) {
    return PlayerDataToBackendPlayerData(playerData, PlayerDataKeys());
}

engine::OrderedMap<std::string> PlayerDataService::PlayerDataToBackendPlayerData(
    const PlayerData& playerData, const std::vector<std::string>& keys) {
    engine::OrderedMap<std::string> data;
    for (PlayerDataKey key : KeysNamed(keys)) data.Set(PlayerDataKeyName(key), ToStoredText(playerData, key));
    return data;
}

PlayerData PlayerDataService::PlayerDataFromBackendPlayerData(
    const engine::OrderedMap<BackendDataRecord>& resultData) {
    return PlayerDataFromBackendPlayerData(resultData, PlayerDataKeys());
}

PlayerData PlayerDataService::PlayerDataFromBackendPlayerData(
    const engine::OrderedMap<BackendDataRecord>& resultData, std::vector<PlayerDataKey>& faultyKeys) {
    PlayerData playerData;
    for (PlayerDataKey key : KeysNamed(PlayerDataKeys()))
        if (const BackendDataRecord* record = resultData.Find(PlayerDataKeyName(key)))
            if (ReadCheckedStoredText(playerData, key, record->value) != StoredTextReading::AsWritten)
                faultyKeys.push_back(key);
    return playerData;
}

PlayerData PlayerDataService::PlayerDataFromBackendPlayerData(
    const engine::OrderedMap<BackendDataRecord>& resultData, const std::vector<std::string>& keys) {
    PlayerData playerData;
    for (PlayerDataKey key : KeysNamed(keys))
        if (const BackendDataRecord* record = resultData.Find(PlayerDataKeyName(key)))
            ReadStoredText(playerData, key, record->value);
    return playerData;
}
