#pragma once

#include "services/player.h"

namespace analytics {

// The player is in their first session.
bool IsFirstSession(const Player& player);
// Follows players who leave during their very first session, sent every time the game is paused then:
// "first_session_quit" with passedLevelsCount, completeLevelsCount and livesCount.
void SendFirstSessionQuit(const Player& player);

}  // namespace analytics
