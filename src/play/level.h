#pragma once

#include "play/play.h"
#include "rules/play_types.h"

// The level being played or picked, with the record of its play; one for the whole run.
class Level {
public:
    LevelID id = LevelID::Level001;
    Play play;

    // The next level, unless this is the last one the level data knows.
    void IncreaseLevelID();
    // The previous level, unless this is the first.
    void DecreaseLevelID();
};
