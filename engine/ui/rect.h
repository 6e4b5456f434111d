#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle from `min` (bottom-left) to `max` (top-right).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const glm::vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    // The common part of two rectangles; empty (max below min) when they do not meet.
    Rect Intersect(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool IsEmpty() const { return max.x < min.x || max.y < min.y; }
};

}  // namespace engine
