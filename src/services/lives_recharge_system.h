#pragma once

#include "platform/promise.h"
#include "services/player.h"

// Grants lives (the reward for rating the game). Unlike coins, the lives in memory change only once the
// backend has answered, and then take the backend's balance.
class LivesRechargeSystem {
public:
    LivesRechargeSystem() = delete;

    // `player` must outlive the reply; the game's one Player lives for the whole run. On a failure the
    // promise is rejected with the backend's message and `player.lives` is unchanged.
    static Promise<void> Apply(Player& player, int amount);
};
