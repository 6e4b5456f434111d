#pragma once

#include <cstdint>

// The four board directions, fixed world axes: Up = -x, Down = +x, Right = +z, Left = -z.
// None is the absence of a direction (a zero at rest, a swipe that fits no axis).
enum class Direction : std::int32_t {
    Up = 0,
    Down = 1,
    Right = 2,
    Left = 3,
    None = 4,
};
