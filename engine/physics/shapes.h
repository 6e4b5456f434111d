#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/ray.h"

namespace engine {

// A sphere in world space.
struct WorldSphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// An oriented box in world space: `axes` are of unit length, `halfExtents` measured along them.
struct WorldBox {
    glm::vec3 center{0.0f};
    std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
    glm::vec3 halfExtents{0.5f};
};

// Overlap tests: shapes that only touch, or are separated, do not overlap.
bool Overlap(const WorldSphere& a, const WorldSphere& b);
bool Overlap(const WorldSphere& sphere, const WorldBox& box);
bool Overlap(const WorldBox& a, const WorldBox& b);

// The distance along the ray at which it enters the shape. None when it misses, or when it starts inside.
std::optional<float> Intersect(const Ray& ray, const WorldSphere& sphere);
std::optional<float> Intersect(const Ray& ray, const WorldBox& box);

}  // namespace engine
