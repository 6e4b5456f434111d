#include "services/login_service.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/data_directory.h"
#include "engine/core/durable_file.h"
#include "engine/core/log.h"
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

// A file of `folder` whose name starts with `name` + "." and whose bytes are `text`; empty when none is.
std::filesystem::path KeptAlready(const std::filesystem::path& folder, const std::string& name,
                                  const std::string& text) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || entry.path().filename().string().rfind(name + ".", 0) != 0 ||
            entry.file_size(error) != text.size())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (std::string(std::istreambuf_iterator<char>(in), {}) == text) return entry.path();
    }
    return {};
}

// A stored text that did not read as written is kept in the data folder before the next save replaces
// it with the corrected record, so that nothing the player had is lost for good. A text kept already (a
// record not saved since the last start) is not kept twice.
void KeepStoredTexts(const engine::OrderedMap<BackendDataRecord>& playerData,
                     const std::vector<PlayerDataKey>& keys) {
    const std::filesystem::path folder = engine::DataDirectory() / "kept";
    for (PlayerDataKey key : keys) {
        const std::string name = PlayerDataKeyName(key);
        const std::string& text = playerData.Find(name)->value;
        if (const std::filesystem::path kept = KeptAlready(folder, name, text); !kept.empty()) {
            engine::Log::Error("The stored " + name + " as it was is kept in " + kept.string() + ".");
            continue;
        }
        const std::filesystem::path file = engine::FreeNameWithTime(folder / (name + ".json"));
        if (const std::error_code error = engine::WriteFileDurably(file, text))
            engine::Log::Error("The stored " + name + " as it was cannot be kept in " + file.string() + " (" +
                               error.message() + "); the next save replaces it.");
        else
            engine::Log::Error("The stored " + name + " as it was is kept in " + file.string() + ".");
    }
}

}  // namespace

Promise<void> LoginService::BackendCustomIDLogin(Player& player, PublisherData& publisherData) {
    const BackendLoginRequest request{.customId = engine::Application::DeviceUniqueIdentifier(),
                                      .createAccount = true};
    return GameBackend::Instance().LoginWithCustomId(request).Then(
        [&player, &publisherData](const BackendLoginReply& reply) {
            publisherData = PublisherDataService::PublisherDataFromBackendTitleData(reply.titleData);
            player.id = reply.playerId;
            std::vector<PlayerDataKey> faultyKeys;
            player.data = PlayerDataService::PlayerDataFromBackendPlayerData(reply.playerData, faultyKeys);
            KeepStoredTexts(reply.playerData, faultyKeys);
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
