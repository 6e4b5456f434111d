#pragma once

#include "engine/camera/camera.h"

// Sizes the camera's view to its width-to-height aspect so that boards fill phones of every shape alike
// (OrthographicSizeFor). Applied once at start-up.
void AutoSetSize(engine::Camera& camera);
