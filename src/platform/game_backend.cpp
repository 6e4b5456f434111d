#include "platform/game_backend.h"

namespace {

// Stands in while no backend is set: every operation fails as a lost connection does.
class UnavailableGameBackend final : public GameBackend {
public:
    Promise<BackendLoginReply> LoginWithCustomId(const BackendLoginRequest&) override {
        return Refuse<BackendLoginReply>();
    }
    Promise<engine::OrderedMap<BackendDataRecord>> GetPlayerData(const std::vector<std::string>&) override {
        return Refuse<engine::OrderedMap<BackendDataRecord>>();
    }
    Promise<void> UpdatePlayerData(const engine::OrderedMap<std::string>&) override { return Refuse<void>(); }
    Promise<engine::OrderedMap<std::string>> GetTitleData(const std::vector<std::string>&) override {
        return Refuse<engine::OrderedMap<std::string>>();
    }
    Promise<BackendInventory> GetInventory() override { return Refuse<BackendInventory>(); }
    Promise<BackendCurrencyChange> AddVirtualCurrency(const std::string&, int, const std::string&) override {
        return Refuse<BackendCurrencyChange>();
    }
    Promise<BackendCurrencyChange> SubtractVirtualCurrency(const std::string&, int,
                                                           const std::string&) override {
        return Refuse<BackendCurrencyChange>();
    }

private:
    template <typename T>
    static Promise<T> Refuse() {
        return Promise<T>::Rejected({UnavailableMessage});
    }
};

std::shared_ptr<GameBackend>& InstalledBackend() {
    static std::shared_ptr<GameBackend> backend;
    return backend;
}

}  // namespace

void GameBackend::OnFrame(float) {}

GameBackend& GameBackend::Instance() {
    static UnavailableGameBackend unavailable;
    GameBackend* installed = InstalledBackend().get();
    return installed != nullptr ? *installed : unavailable;
}

void GameBackend::SetInstance(std::shared_ptr<GameBackend> backend) {
    InstalledBackend() = std::move(backend);
}
