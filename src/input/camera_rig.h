#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/scene/scene.h"
#include "input/camera_controller.h"

// How the scene places the game camera. Its heading is fixed: it looks along the board's diagonal, so
// that world -X (a swipe Up) points to the upper left of the screen and +Z (Right) to the upper right,
// the quadrants the touch panels read swipes by.
struct CameraRigDefinition {
    std::string name = "Main Camera";
    // The board point at the centre of the view when the camera rests: the middle of a 6 x 6 board. A
    // followed zero is framed at the same offset from the centre.
    glm::vec3 focus{2.5f, 0.0f, 2.5f};
    // Degrees below the horizon at which the camera looks down at the board, above 0 and at most 90.
    float pitch = 50.0f;
    // How far back from the focus the camera stands along its line of sight; with an orthographic view
    // it only has to clear everything that rises above the board.
    float distance = 30.0f;
    // The far edge of the view; near enough to spare depth precision, far enough for the whole board.
    float farClipPlane = 100.0f;
    engine::Color backgroundColor{0.55f, 0.78f, 0.9f, 1.0f};
};

// The yaw of the camera about the vertical axis, in degrees: its forward heads towards -X +Z.
inline constexpr float kCameraYaw = -45.0f;

// Creates the camera object at the scene's root: an orthographic camera with the game's camera
// controller, placed and turned as `definition` says. The controller is not yet initialised: the level
// controller does that at start-up.
CameraController& BuildCameraRig(engine::Scene& scene, const CameraRigDefinition& definition = {});
