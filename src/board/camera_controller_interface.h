#pragma once

class ZeroControllerInterface;
struct LevelData;

// What the level asks of the camera: to be set up once, and to follow a zero over each level shown.
class CameraControllerInterface {
public:
    virtual ~CameraControllerInterface() = default;
    virtual void Init() = 0;
    // The first zero of the stage (none on a stage without zeros) and the level's camera area.
    virtual void Show(ZeroControllerInterface* zeroController, const LevelData& levelData) = 0;
};
