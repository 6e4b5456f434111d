#pragma once

class GameController;

namespace GameStates {

// The door transition into the selected level, unless the player lacks the level's cherries: behind the
// closed door the level is shown afresh, and as the door opens the play begins in LevelInitState under the
// level's name.
void OpenLevelDoor(GameController& gameController);

}  // namespace GameStates
