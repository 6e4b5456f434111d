#pragma once

#include "play/level.h"
#include "play/zero.h"

// A level whose play has just ended: won (its one zero in an end point) or lost (melted), with the
// cherries and coin pieces collected.
struct FinishedPlay {
    FinishedPlay(LevelID id, bool won, int cherries = 0, int dekos = 0) {
        level.id = id;
        zero.health.SetInitialValue(100.0f);
        if (won)
            zero.isInEndPoint = true;
        else
            zero.health.SetValue(0.0f);
        level.play.zeros = {&zero};
        for (int i = 0; i < cherries; ++i)
            level.play.collectablesIDs.push_back(static_cast<CollectableID>(i));
        level.play.collectedDekos = dekos;
    }
    FinishedPlay(const FinishedPlay&) = delete;
    FinishedPlay& operator=(const FinishedPlay&) = delete;

    Zero zero{ZeroID::Zero01};
    Level level;
};
