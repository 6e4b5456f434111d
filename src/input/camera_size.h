#pragma once

#include "engine/camera/camera.h"

// Sizes the camera's view to its width-to-height aspect so that the title stage fills phones of every
// shape alike (OrthographicSizeFor). A screen wider than a 9:16 phone (a tablet) keeps the 9:16 size: the
// straight line would make the view ever shorter, until the title stage ran under the game's name and
// the play button. Applied once at start-up; each level then frames its own board.
inline constexpr float kWidestSizedAspect = 9.0f / 16.0f;
void AutoSetSize(engine::Camera& camera);
