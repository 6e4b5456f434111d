#pragma once

#include "platform/promise.h"
#include "play/play.h"
#include "services/player.h"

// Pays out the coins of a won level. The coins rise in memory at once, so the level-complete screen
// already shows the new total, and the backend is told afterwards.
class CoinsLevelCompleteUpdateSystem {
public:
    CoinsLevelCompleteUpdateSystem() = delete;

    // The play collected at least one coin piece.
    static bool CanApply(const Play& play);
    // Adds play.TotalCoins() to player.coins and to the backend's balance. The backend's reported
    // balance is not copied back; on a failure the promise carries the backend's message and the
    // increase in memory stays.
    static Promise<void> Apply(Player& player, const Play& play);
};
