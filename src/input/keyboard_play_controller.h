#pragma once

#include "engine/scene/component.h"

class GameController;
class LevelController;
class TouchPanelController;

// Play from a desktop keyboard, through the same touch events a finger raises, so the game states decide
// what a key means as they do for a touch: an arrow is a swipe on the background panel in a board
// direction (Up is the board's Up, up-left on the screen; Right up-right; Down down-right; Left
// down-left), Tab taps the next zero still in play after the selected one. Return presses the shown
// screen's main button in the engine's input itself.
class KeyboardPlayController : public engine::Component {
public:
    GameController* gameController = nullptr;
    LevelController* levelController = nullptr;
    TouchPanelController* backgroundPanel = nullptr;

protected:
    void Update() override;

private:
    void SelectNextZero();
};
