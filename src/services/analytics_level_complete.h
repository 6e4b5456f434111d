#pragma once

#include "play/level.h"
#include "services/player_progression_data.h"

namespace analytics {

// Reports a won level: "level_complete" with its levelID and playCount, and a progression event for
// every entry of Config::levelCompleteEventIDs that names the level. A progression event is named
// "level_complete" followed by the level's name without its first letter: "level_completeevel010".
// Called once the level's result is in the progression. A level without a record there has nothing
// to report: that is logged and nothing is sent.
void SendLevelComplete(const Level& level, const PlayerProgressionData& playerProgressionData);

}  // namespace analytics
