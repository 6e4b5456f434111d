#pragma once

#include <tuple>

#include "engine/core/json_record.h"

// The player's flags and counters, stored under UserData. Defaults are a new player's.
struct PlayerUserData {
    // No flow sets it; it is carried in the stored text as false.
    bool hasAcceptedPrivacy = false;
    bool hasRatedUs = false;
    int sessionCount = 0;
    int playCount = 0;
    // Set when the games-service sign-in failed: the game neither signs in again nor reports progress.
    bool googleGamesServicesOptOut = false;
    bool hasSeenEndOfGamePanel = false;

    bool operator==(const PlayerUserData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            engine::Field("hasAcceptedPrivacy", &PlayerUserData::hasAcceptedPrivacy),
            engine::Field("hasRatedUs", &PlayerUserData::hasRatedUs),
            engine::Field("sessionCount", &PlayerUserData::sessionCount),
            engine::Field("playCount", &PlayerUserData::playCount),
            engine::Field("googleGamesServicesOptOut", &PlayerUserData::googleGamesServicesOptOut),
            engine::Field("hasSeenEndOfGamePanel", &PlayerUserData::hasSeenEndOfGamePanel)};
    }
};
