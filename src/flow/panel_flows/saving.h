#pragma once

#include <string>

#include "services/player_data.h"
#include "services/player_data_key.h"

namespace GameStates {

// A failed backend operation is logged with its message and otherwise ignored.
void LogFailure(const std::string& message);
// Writes the record of `key` as it is now; a save that fails is logged, the same way for every caller.
void SavePlayerData(const PlayerData& data, PlayerDataKey key);

}  // namespace GameStates
