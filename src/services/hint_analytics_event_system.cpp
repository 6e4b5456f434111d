#include "services/hint_analytics_event_system.h"

#include <string>

#include "services/analytics_system.h"

void HintAnalyticsEventSystem::Log(LevelID levelID, int movesCount, bool paid) {
    AnalyticsSystem::LogEvent(AnalyticsEventName(AnalyticsEventID::hint),
                              {{"levelID", std::to_string(static_cast<int>(levelID))},
                               {"movesCount", std::to_string(movesCount)},
                               {"paid", paid ? "1" : "0"}});
}
