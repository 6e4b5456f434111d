#include "services/lives_recharge_system.h"

#include "services/currency_service.h"

Promise<void> LivesRechargeSystem::Apply(Player& player, int amount) {
    return CurrencyService::IncreaseCurrency(CurrencyCode::LV, amount).Then([&player](const Currency& lives) {
        player.lives.SetValue(lives.value);
    });
}
