#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// How the game camera sees the board when it rests, as plain numbers: the scene's camera rig is placed by
// them, and a level tool can tell what the player will see without building a scene. The camera looks
// along the board's diagonal, so that world -X (a swipe Up) points to the upper left of the screen and +Z
// (Right) to the upper right.
struct RestingView {
    // The board point at the centre of the view: the middle of a 6 x 6 board.
    glm::vec3 focus{2.5f, 0.0f, 2.5f};
    // Degrees below the horizon at which the camera looks down at the board, above 0 and at most 90.
    float pitch = 50.0f;
    // The camera's turn about the vertical axis, in degrees: its forward heads towards -X +Z.
    float yaw = -45.0f;
    // How far back from the focus the camera stands along its line of sight; with an orthographic view
    // it only has to clear everything that rises above the board.
    float distance = 30.0f;
};

// Where the camera stands when it rests: `distance` back from the focus along its line of sight. The
// game's camera starts there, and its cameraBounds are checked against it, by the game at start and by
// the level tool alike.
glm::vec3 RestingCameraPosition(const RestingView& view);

// The orthographic size (half the view's height in world units) for a screen of this width-to-height
// aspect: a straight line through the two reference shapes Config::screenRelations with their sizes
// Config::cameraSizes, not clamped (a square screen gets 3 with the defaults).
float OrthographicSizeFor(float aspect);

// Where `world` appears in the resting view on a screen of `aspect`: (0, 0) the lower left corner of the
// view, (1, 1) the upper right, as the camera's viewport point.
glm::vec2 RestingViewportPoint(const RestingView& view, float aspect, const glm::vec3& world);
