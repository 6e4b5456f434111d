#include "flow/panel_flows/saving.h"

#include "engine/core/log.h"
#include "services/player_data_service.h"

namespace GameStates {

void LogFailure(const std::string& message) { engine::Log::Exception(message); }

void SavePlayerData(const PlayerData& data, PlayerDataKey key) {
    PlayerDataService::SetPlayerData(data, {key}).Catch([](const PromiseError& error) {
        LogFailure(error.message);
    });
}

}  // namespace GameStates
