#pragma once

#include <cstdint>

// Counters of this run of the application; every run starts from zero and nothing here is stored.
struct Session {
    // Plays started in this run: one more each time a level is entered.
    std::int32_t playCount = 0;
    bool hasShownLevelCompleteRateUsPanel = false;
    bool hasShownGameOverRateUsPanel = false;
};
