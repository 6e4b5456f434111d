#pragma once

#include "services/player_progression_data.h"
#include "services/player_settings_data.h"
#include "services/player_user_data.h"

// The player's three stored records, each under its own key.
struct PlayerData {
    PlayerUserData userData;                // UserData
    PlayerProgressionData progressionData;  // ProgressionData
    PlayerSettingsData settingsData;        // SettingsData

    bool operator==(const PlayerData&) const = default;
};
