#pragma once

#include <vector>

#include <glm/vec3.hpp>

class ZeroControllerInterface;
struct LevelData;

// What the level asks of the camera: to be set up once, and to follow a zero over each level shown.
class CameraControllerInterface {
public:
    virtual ~CameraControllerInterface() = default;
    virtual void Init() = 0;
    // The first zero of the stage (none on a stage without zeros), the level's camera area, and the
    // board to frame: every cell a tile stands on or moves to, in world positions.
    virtual void Show(ZeroControllerInterface* zeroController, const LevelData& levelData,
                      const std::vector<glm::vec3>& cells) = 0;
};
