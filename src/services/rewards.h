#pragma once

#include "platform/promise.h"
#include "play/play.h"
#include "services/player.h"

// What the player is given: the coins of a won level and the lives for rating the game.
namespace rewards {

// The play collected at least one coin piece.
bool WinPaysCoins(const Play& play);
// Pays out the coins of a won level: adds play.TotalCoins() to player.coins at once, so the
// level-complete screen already shows the new total, and then to the backend's balance. The backend's
// reported balance is not copied back; on a failure the promise carries the backend's message and the
// increase in memory stays.
Promise<void> PayWinCoins(Player& player, const Play& play);

// Grants lives. Unlike coins, the lives in memory change only once the backend has answered, and then
// take the backend's balance. `player` must outlive the reply; the game's one Player lives for the whole
// run. On a failure the promise is rejected with the backend's message and `player.lives` is unchanged.
Promise<void> GrantLives(Player& player, int amount);

}  // namespace rewards
