#pragma once

#include "rules/play_types.h"

namespace analytics {

// Reports each hint shown, so that its makers see where players ask for help and what they pay for it:
// sends "hint" with "levelID" (0 for the first level), "movesCount" (the strokes of the play so far,
// every zero's together) and "paid" (1 when the hint cost coins, 0 when it was free).
void SendHint(LevelID levelID, int movesCount, bool paid);

}  // namespace analytics
