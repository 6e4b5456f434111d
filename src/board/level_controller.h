#pragma once

#include "ui/base_behaviour.h"

class CameraControllerInterface;
class HintController;
class Level;
class StagesController;
class VFXSystem;
class ZerosControllerInterface;
struct LevelData;
struct PlayerLevelData;

// What the game states use to set up, show and hide a level: it drives the stages, the zeros, the
// camera and the valid-move markers in the one order that works.
class LevelController : public BaseBehaviour {
public:
    // All set in the scene.
    StagesController* stagesController = nullptr;
    ZerosControllerInterface* zerosController = nullptr;
    VFXSystem* vfxSystem = nullptr;
    CameraControllerInterface* cameraController = nullptr;
    HintController* hintController = nullptr;

    // Once at start-up: loads the stages and sets up the zeros and the camera.
    void Init() override;
    // At boot: the zeros and the stage of the player's current level, made in advance.
    void Init(Level& level);
    using BaseBehaviour::Show;
    // The level's stage, then one zero per spawn point, the camera on the first zero, and no markers.
    void Show(Level& level, const LevelData& levelData, const PlayerLevelData& playerLevelData);
    // Hides the stages, the zeros and a hint; the level controller itself stays active.
    void Hide() override;
};
