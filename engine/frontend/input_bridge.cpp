#include "engine/frontend/input_bridge.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"

namespace engine::frontend {

int InputBridge::DragThresholdFor(float dpi) {
    if (!(dpi > 0.0f)) dpi = 160.0f;
    return std::max(1, static_cast<int>(std::lround(dpi / 16.0f)));
}

void InputBridge::SetMinimised(Scene& scene, bool minimised) {
    if (minimised_ == minimised) return;
    minimised_ = minimised;
    scene.SetApplicationPaused(minimised);
}

}  // namespace engine::frontend
