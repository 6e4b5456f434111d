/*
 * Turns a play's totals into balance increases, updating the in-memory figure before the request
 * for coins and from the reply for lives.
 */
#include "services/rewards.h"

#include "services/currency_service.h"

namespace rewards {

bool WinPaysCoins(const Play& play) { return play.collectedDekos > 0; }

Promise<void> PayWinCoins(Player& player, const Play& play) {
    const int coins = play.TotalCoins();
    player.coins.IncreaseValue(coins);
    // The empty continuation drops the returned Currency, which makes the result a Promise<void>.
    return CurrencyService::IncreaseCurrency(CurrencyCode::CO, coins).Then([](const Currency&) {});
}

Promise<void> GrantLives(Player& player, int amount) {
    return CurrencyService::IncreaseCurrency(CurrencyCode::LV, amount).Then([&player](const Currency& lives) {
        player.lives.SetValue(lives.value);
    });
}

}  // namespace rewards
