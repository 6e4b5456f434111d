#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/scene/scene.h"
#include "input/camera_controller.h"
#include "play/resting_view.h"

// How the scene places the game camera: as the resting view says (rules/resting_view.h), whose fixed
// heading gives the quadrants the touch panels read swipes by.
struct CameraRigDefinition {
    std::string name = "Main Camera";
    // The board point at the centre of the view when the camera rests. A followed zero is framed at the
    // same offset from the centre.
    glm::vec3 focus = RestingView{}.focus;
    // Degrees below the horizon at which the camera looks down at the board, above 0 and at most 90.
    float pitch = RestingView{}.pitch;
    // How far back from the focus the camera stands along its line of sight.
    float distance = RestingView{}.distance;
    // The far edge of the view; near enough to spare depth precision, far enough for the whole board.
    float farClipPlane = 100.0f;
    engine::Color backgroundColor{0.55f, 0.78f, 0.9f, 1.0f};
};

// Creates the camera object at the scene's root: an orthographic camera with the game's camera
// controller, placed and turned as `definition` says. The controller is not yet initialised: the level
// controller does that at start-up.
CameraController& BuildCameraRig(engine::Scene& scene, const CameraRigDefinition& definition = {});
