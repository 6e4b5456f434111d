#include "services/first_session_quit_analytics_event_system.h"

#include <string>

#include "services/analytics_system.h"

bool FirstSessionQuitAnalyticsEventSystem::CanApply(const Player& player) {
    return player.data.userData.sessionCount == 1;
}

void FirstSessionQuitAnalyticsEventSystem::Apply(const Player& player) {
    const PlayerProgressionData& progression = player.data.progressionData;
    AnalyticsSystem::LogEvent(AnalyticsEventName(AnalyticsEventID::first_session_quit),
                              {{"passedLevelsCount", std::to_string(progression.PassedLevelsCount())},
                               {"completeLevelsCount", std::to_string(progression.CompleteLevelsCount())},
                               {"livesCount", std::to_string(player.lives.value)}});
}
