#pragma once

#include "flow/session.h"
#include "play/level.h"
#include "services/player.h"
#include "services/publisher_data.h"

// The model root, owned by the game controller for the whole run. The login replaces the publisher data
// and fills the player; nothing else of it is ever replaced.
struct Game {
    PublisherData publisherData;
    Level level;
    Player player;
    Session session;

    // The rate-us offer after a won level: a player who has not rated yet, in a late enough session, after
    // enough plays in this run, once per run.
    bool IsLevelCompleteRateUsPanelSession() const;
    // The rate-us offer after a lost level: as above, but for a player short of lives instead of plays.
    bool IsGameOverRateUsPanelSession() const;
};
