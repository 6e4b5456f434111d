#pragma once

#include "engine/camera/camera.h"

// Sizes the camera's view to its width-to-height aspect so that boards fill phones of every shape alike:
// a straight line through the two reference shapes Config::screenRelations with their sizes
// Config::cameraSizes, not clamped (a square screen gets 3 with the defaults). Applied once at start-up.
void AutoSetSize(engine::Camera& camera);
