#include "services/analytics_first_session_quit.h"

#include <string>

#include "services/analytics.h"

namespace analytics {

bool IsFirstSession(const Player& player) { return player.data.userData.sessionCount == 1; }

void SendFirstSessionQuit(const Player& player) {
    const PlayerProgressionData& progression = player.data.progressionData;
    Send(EventName(EventID::first_session_quit),
         {{"passedLevelsCount", std::to_string(progression.PassedLevelsCount())},
          {"completeLevelsCount", std::to_string(progression.CompleteLevelsCount())},
          {"livesCount", std::to_string(player.lives.value)}});
}

}  // namespace analytics
