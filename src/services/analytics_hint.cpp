#include "services/analytics_hint.h"

#include <string>

#include "services/analytics.h"

namespace analytics {

void SendHint(LevelID levelID, int movesCount, bool paid) {
    Send(EventName(EventID::hint), {{"levelID", std::to_string(static_cast<int>(levelID))},
                                    {"movesCount", std::to_string(movesCount)},
                                    {"paid", paid ? "1" : "0"}});
}

}  // namespace analytics
