#include "rules/board_geometry.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace {
// std::nearbyint rounds in the current mode, which is to-nearest with ties to even unless changed; the
// game never changes it.
float RoundHalfToEven(float value) { return std::nearbyint(value); }
}  // namespace

glm::vec3 ToVector3(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return {-1.0f, 0.0f, 0.0f};
        case Direction::Down:
            return {1.0f, 0.0f, 0.0f};
        case Direction::Right:
            return {0.0f, 0.0f, 1.0f};
        case Direction::Left:
            return {0.0f, 0.0f, -1.0f};
        case Direction::None:
            break;
    }
    return {0.0f, 0.0f, 0.0f};
}

Direction ToDirection(const glm::vec3& vector) {
    const float length = glm::length(vector);
    // Dividing by the length (rather than multiplying by an approximate inverse) keeps a component of
    // exactly 30 degrees at 0.5, which must round to 0.
    const glm::vec3 unit = length > 0.0f ? vector / length : glm::vec3(0.0f);
    const float rx = RoundHalfToEven(unit.x);
    const float rz = RoundHalfToEven(unit.z);
    if (rx < 0.0f && rz == 0.0f) return Direction::Up;
    if (rx == 0.0f && rz > 0.0f) return Direction::Right;
    if (rx > 0.0f && rz == 0.0f) return Direction::Down;
    if (rx == 0.0f && rz < 0.0f) return Direction::Left;
    return Direction::None;
}

int ToYAngles(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return 180;
        case Direction::Down:
            return 0;
        case Direction::Right:
            return -90;
        case Direction::Left:
            return 90;
        case Direction::None:
            break;
    }
    return 360;
}

glm::vec3 Snap(const glm::vec3& vector, float gridSize) {
    return {RoundHalfToEven(vector.x / gridSize) * gridSize, RoundHalfToEven(vector.y / gridSize) * gridSize,
            RoundHalfToEven(vector.z / gridSize) * gridSize};
}

float Map(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}
