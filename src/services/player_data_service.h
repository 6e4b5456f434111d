#pragma once

#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "platform/game_backend.h"
#include "platform/promise.h"
#include "services/player_data.h"
#include "services/player_data_key.h"

// Moves the player's stored records between memory and the backend's per-player store, one key per
// record. Every operation that names keys has a form without them, which means all three. Keys are
// PlayerDataKey values; their names appear only in what goes to and comes from the backend.
//
// A key listed twice is the caller's fault: the conversions throw std::invalid_argument naming it, and
// SetPlayerData rejects its promise with that text before anything is sent.
namespace PlayerDataService {

// The wording is the game's own and is kept as it is.
inline constexpr const char* GetPlayerDataErrorMessage = "There's been and error getting player's data!";
inline constexpr const char* SetPlayerDataErrorMessage = "There's been and error setting player's data!";

// The names of the keys, "UserData", "ProgressionData", "SettingsData": a new list on every call.
std::vector<std::string> PlayerDataKeys();

// Reads the keys of the logged-in player. A reply without a single entry (a player who has never
// written anything) is rejected with GetPlayerDataErrorMessage; a backend error with its message.
Promise<PlayerData> GetPlayerData();
Promise<PlayerData> GetPlayerData(const std::vector<PlayerDataKey>& keys);

// Writes the records of the keys, as they are now; the backend's other keys stay as they were. A list
// with no key writes nothing and is rejected with SetPlayerDataErrorMessage.
Promise<void> SetPlayerData(const PlayerData& playerData);
Promise<void> SetPlayerData(const PlayerData& playerData, const std::vector<PlayerDataKey>& keys);

// The stored texts of the keys' records, in the order listed.
engine::OrderedMap<std::string> PlayerDataToBackendPlayerData(const PlayerData& playerData);
engine::OrderedMap<std::string> PlayerDataToBackendPlayerData(const PlayerData& playerData,
                                                              const std::vector<PlayerDataKey>& keys);

// A new player's records, with those of the listed keys replaced by the ones read from `resultData`.
// A key missing from it, or whose text cannot be read (logged), keeps a new player's record.
PlayerData PlayerDataFromBackendPlayerData(const engine::OrderedMap<BackendDataRecord>& resultData);
PlayerData PlayerDataFromBackendPlayerData(const engine::OrderedMap<BackendDataRecord>& resultData,
                                           const std::vector<PlayerDataKey>& keys);
// As above, every key; the keys whose texts did not read as written (unreadable, or corrected) are
// added to `faultyKeys`, so that those texts can be kept before a save replaces them.
PlayerData PlayerDataFromBackendPlayerData(const engine::OrderedMap<BackendDataRecord>& resultData,
                                           std::vector<PlayerDataKey>& faultyKeys);

}  // namespace PlayerDataService
