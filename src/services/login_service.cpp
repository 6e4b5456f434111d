#include "services/login_service.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/app/application.h"
#include "platform/game_backend.h"
#include "services/currency_service.h"
#include "services/player_data_service.h"
#include "services/publisher_data_service.h"

namespace {

Currency FirstOf(const std::vector<Currency>& currencies, CurrencyCode code) {
    for (const Currency& currency : currencies)
        if (currency.code == code) return currency;
    throw std::runtime_error("The backend reported no " + CurrencyCodeName(code) +
                             " balance: the title must define both LV and CO.");
}

}  // namespace

Promise<void> LoginService::BackendCustomIDLogin(Player& player, PublisherData& publisherData) {
    const BackendLoginRequest request{.customId = engine::Application::DeviceUniqueIdentifier(),
                                      .createAccount = true};
    return GameBackend::Instance().LoginWithCustomId(request).Then(
        [&player, &publisherData](const BackendLoginReply& reply) {
            publisherData = PublisherDataService::PublisherDataFromBackendTitleData(reply.titleData);
            player.id = reply.playerId;
            player.data = PlayerDataService::PlayerDataFromBackendPlayerData(reply.playerData);
            const std::vector<Currency> currencies = CurrencyService::CurrenciesFromBackendCurrencies(
                reply.inventory.balances, reply.inventory.recharges);
            player.lives = FirstOf(currencies, CurrencyCode::LV);
            player.coins = FirstOf(currencies, CurrencyCode::CO);
        });
}

Promise<void> LoginService::GamesServicesLogin() {
    Promise<void> promise;
    GamesService::Activate();
    GamesService::Authenticate([promise](bool success) {
        if (success)
            promise.Resolve();
        else
            promise.Reject({GamesServicesLoginErrorMessage});
    });
    return promise;
}
