#pragma once

#include "data/ease.h"

// One tweened animation. What `value` means is up to its user: an offset in world units, an angle in
// degrees, a rotation speed in degrees per second, or a multiplier of the curve's overshoot. Some users
// multiply `time` by a distance, which makes it seconds per world unit.
struct AnimationData {
    float value = 0.0f;
    float time = 0.0f;
    Ease ease = Ease::Unset;
    // Overshoot of back curves, amplitude of elastic curves; other curves ignore it.
    float easeValue = 0.0f;
    // Period of elastic curves; other curves ignore it.
    float easePeriod = 0.0f;

    bool operator==(const AnimationData&) const = default;
};
