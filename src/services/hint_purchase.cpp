#include "services/hint_purchase.h"

#include <algorithm>
#include <string_view>

#include "data/config.h"
#include "platform/outbox_game_backend.h"
#include "services/currency_service.h"

namespace {

// The outbox has the subtraction and sends it until the backend takes it: it is as good as paid.
bool IsKept(const PromiseError& error) {
    return error.retryable && std::string_view(error.message).ends_with(OutboxGameBackend::KeptNote);
}

}  // namespace

namespace hint_purchase {

int Price(LevelID levelID, int hintsShownInPlay) {
    const bool free = hintsShownInPlay == 0 && static_cast<int>(levelID) < Config::freeHintLevels;
    return free ? 0 : std::max(0, Config::hintCost);
}

int CoinsNeeded(const Player& player, int price) {
    return std::max(0, price - std::max(0, player.coins.value));
}

Promise<void> Pay(Player& player, int price, const std::string& transactionId) {
    Promise<void> paid;
    if (price <= 0) {
        paid.Resolve();
        return paid;
    }
    CurrencyService::SubstractCurrency(CurrencyCode::CO, price, transactionId)
        .Then([&player, price, paid](const Currency&) {
            player.coins.SubstractValue(price);
            paid.Resolve();
        })
        .Catch([&player, price, paid](const PromiseError& error) {
            if (IsKept(error)) {
                player.coins.SubstractValue(price);
                paid.Resolve();
                return;
            }
            paid.Reject(error);
        });
    return paid;
}

}  // namespace hint_purchase
