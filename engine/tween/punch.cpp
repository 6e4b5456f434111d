#include "engine/tween/punch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

PunchShape MakePunchShape(float duration, int vibrato, float elasticity) {
    // A punch longer than a thousand swings is a blur; the bound keeps the swing index small.
    const float seconds = duration > 0.0f ? std::min(duration, 1e6f) : 0.0f;
    const float swings = std::clamp(std::round(seconds * static_cast<float>(vibrato)), 2.0f, 1000.0f);
    return {static_cast<int>(swings), std::isnan(elasticity) ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f)};
}

glm::vec3 PunchOffset(const glm::vec3& punch, const PunchShape& shape, float progress) {
    if (!(progress > 0.0f && progress < 1.0f)) return glm::vec3(0.0f);
    const int swings = std::max(1, shape.swings);
    const float position = progress * static_cast<float>(swings);
    const int swing = std::min(swings - 1, static_cast<int>(position));
    const float within = position - static_cast<float>(swing);
    const float reach = static_cast<float>(swings - swing) / static_cast<float>(swings);
    const float side = swing % 2 == 0 ? 1.0f : -shape.elasticity;
    return punch * (reach * side * std::sin(std::numbers::pi_v<float> * within));
}

}  // namespace engine
