#include "flow/game.h"

#include "data/config.h"

bool Game::IsLevelCompleteRateUsPanelSession() const {
    const PlayerUserData& userData = player.data.userData;
    return !userData.hasRatedUs && userData.sessionCount >= Config::sessionCountForRateUs &&
           session.playCount >= Config::playCountForLevelCompleteRateUs &&
           !session.hasShownLevelCompleteRateUsPanel;
}

bool Game::IsGameOverRateUsPanelSession() const {
    const PlayerUserData& userData = player.data.userData;
    return !userData.hasRatedUs && userData.sessionCount >= Config::sessionCountForRateUs &&
           player.lives.value <= Config::livesCountForGameOverRateUs && !session.hasShownGameOverRateUsPanel;
}
