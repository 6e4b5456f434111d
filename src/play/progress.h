#pragma once

#include "platform/promise.h"
#include "play/level.h"
#include "services/player_data.h"

// Turns the end of a play into the player's stored progress.
namespace progress {

// The games-service achievement that follows the share of complete levels.
inline constexpr const char* achievementID = "thaw_all_levels";

// Records the play that has just ended, won or lost: merges its result into the progression (a
// level's state and cherries never go down), makes the next level Available if it has no record yet,
// and saves ProgressionData. Then, without waiting for the save and unless the player opted out of
// the games service, reports complete levels / level count * 30 percent for achievementID.
// The promise is the save's: resolved once stored, rejected with the backend's message.
Promise<void> RecordPlay(PlayerData& playerData, const Level& level);

}  // namespace progress
