#pragma once

#include <string>
#include <tuple>

#include "engine/core/json_record.h"

// The player's settings, stored under SettingsData. Defaults are a new player's.
struct PlayerSettingsData {
    // As the localization's language list names it; empty until the first start fills it in.
    std::string language;
    bool musicIsActive = true;
    bool sfxAreActive = true;
    // The first level's hand has shown how to stroke, and a stroke has been made: it does not come back.
    bool hasSeenStrokeGuide = false;

    bool operator==(const PlayerSettingsData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("language", &PlayerSettingsData::language),
                          engine::Field("musicIsActive", &PlayerSettingsData::musicIsActive),
                          engine::Field("sfxAreActive", &PlayerSettingsData::sfxAreActive),
                          engine::Field("hasSeenStrokeGuide", &PlayerSettingsData::hasSeenStrokeGuide)};
    }
};
