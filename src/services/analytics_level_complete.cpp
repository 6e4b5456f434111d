#include "services/analytics_level_complete.h"

#include <string>

#include "data/config.h"
#include "data/enum_names.h"
#include "engine/core/log.h"
#include "services/analytics.h"

namespace analytics {

void SendLevelComplete(const Level& level, const PlayerProgressionData& playerProgressionData) {
    const std::optional<PlayerLevelData> record = playerProgressionData.GetLevelDataByID(level.id);
    const std::string levelName = ToString(level.id);
    if (!record) {
        engine::Log::Error("The win of level " + std::to_string(static_cast<int>(level.id)) +
                           " is not reported: the progression has no record of it.");
        return;
    }
    Send(EventName(EventID::level_complete), {{"levelID", std::to_string(static_cast<int>(level.id))},
                                              {"playCount", std::to_string(record->playCount)}});
    for (int eventLevelID : Config::levelCompleteEventIDs) {
        if (eventLevelID != static_cast<int>(record->id)) continue;
        // Only levels of the game have a name; an id past the last one has no event name to send.
        if (levelName.empty()) continue;
        Send(EventName(EventID::level_complete) + levelName.substr(1), "playCount", record->playCount);
    }
}

}  // namespace analytics
