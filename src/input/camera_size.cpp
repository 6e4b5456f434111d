#include "input/camera_size.h"

#include <algorithm>

#include "play/resting_view.h"

void AutoSetSize(engine::Camera& camera) {
    camera.orthographicSize = OrthographicSizeFor(std::min(camera.Aspect(), kWidestSizedAspect));
}
