#include "input/camera_size.h"

#include "play/resting_view.h"

void AutoSetSize(engine::Camera& camera) { camera.orthographicSize = OrthographicSizeFor(camera.Aspect()); }
