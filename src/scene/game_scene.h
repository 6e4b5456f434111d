#pragma once

#include "engine/scene/scene.h"

class CameraController;
class GameController;
class LevelController;
class TouchPanelController;
class ViewController;

// What the built scene is made of, for the drivers that run it (the executables, the simulator, tests).
// Components of the game do not use it: they find each other through the references the scene gave them.
struct GameScene {
    GameController* gameController = nullptr;
    ViewController* viewController = nullptr;
    LevelController* levelController = nullptr;
    CameraController* cameraController = nullptr;
    // The touch panel behind the board, where a swipe can start anywhere off the board.
    TouchPanelController* backgroundPanel = nullptr;
};

// Builds the whole game into `scene`, the game controller last: its creation sets up everything else and
// enters the first game state. This is the one place that knows which objects the game is made of.
GameScene BuildGameScene(engine::Scene& scene);
