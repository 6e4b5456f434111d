#pragma once

#include "rules/play_types.h"

// Reports each hint shown, so that its makers see where players ask for help and what they pay for it.
class HintAnalyticsEventSystem {
public:
    HintAnalyticsEventSystem() = delete;

    // Sends "hint" with "levelID" (0 for the first level), "movesCount" (the strokes of the play so far,
    // every zero's together) and "paid" (1 when the hint cost coins, 0 when it was free).
    static void Log(LevelID levelID, int movesCount, bool paid);
};
