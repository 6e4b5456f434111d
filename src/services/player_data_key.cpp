#include "services/player_data_key.h"

std::string PlayerDataKeyName(PlayerDataKey key) {
    switch (key) {
        case PlayerDataKey::UserData:
            return "UserData";
        case PlayerDataKey::ProgressionData:
            return "ProgressionData";
        case PlayerDataKey::SettingsData:
            return "SettingsData";
    }
    return "UserData";
}

std::optional<PlayerDataKey> PlayerDataKeyFromName(std::string_view name) {
    for (PlayerDataKey key : kPlayerDataKeys)
        if (name == PlayerDataKeyName(key)) return key;
    return std::nullopt;
}
