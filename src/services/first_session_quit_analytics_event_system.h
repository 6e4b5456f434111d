#pragma once

#include "services/player.h"

// Follows players who leave during their very first session: sent every time the game is paused then.
class FirstSessionQuitAnalyticsEventSystem {
public:
    FirstSessionQuitAnalyticsEventSystem() = delete;

    // The player is in their first session.
    static bool CanApply(const Player& player);
    // "first_session_quit" with passedLevelsCount, completeLevelsCount and livesCount.
    static void Apply(const Player& player);
};
