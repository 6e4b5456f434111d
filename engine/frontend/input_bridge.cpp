#include "engine/frontend/input_bridge.h"

#include <algorithm>
#include <cmath>

namespace engine::frontend {

int InputBridge::DragThresholdFor(float dpi) {
    if (!(dpi > 0.0f)) dpi = 160.0f;
    return std::max(1, static_cast<int>(std::lround(dpi / 16.0f)));
}

}  // namespace engine::frontend
