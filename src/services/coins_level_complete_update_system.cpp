#include "services/coins_level_complete_update_system.h"

#include "services/currency_service.h"

bool CoinsLevelCompleteUpdateSystem::CanApply(const Play& play) { return play.collectedDekos > 0; }

Promise<void> CoinsLevelCompleteUpdateSystem::Apply(Player& player, const Play& play) {
    const int coins = play.TotalCoins();
    player.coins.IncreaseValue(coins);
    return CurrencyService::IncreaseCurrency(CurrencyCode::CO, coins).Then([](const Currency&) {});
}
