#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The point of the box nearest to `point`.
glm::vec3 ClosestPoint(const WorldBox& box, const glm::vec3& point) {
    const glm::vec3 offset = point - box.center;
    glm::vec3 closest = box.center;
    for (int i = 0; i < 3; ++i) {
        const float along =
            glm::clamp(glm::dot(offset, box.axes[i]), -box.halfExtents[i], box.halfExtents[i]);
        closest += box.axes[i] * along;
    }
    return closest;
}

// Half the length of the box's shadow on `axis`.
float ProjectedRadius(const WorldBox& box, const glm::vec3& axis) {
    float radius = 0.0f;
    for (int i = 0; i < 3; ++i) radius += box.halfExtents[i] * std::abs(glm::dot(box.axes[i], axis));
    return radius;
}

}  // namespace

bool Overlap(const WorldSphere& a, const WorldSphere& b) {
    const glm::vec3 offset = b.center - a.center;
    const float reach = a.radius + b.radius;
    return glm::dot(offset, offset) < reach * reach;
}

bool Overlap(const WorldSphere& sphere, const WorldBox& box) {
    const glm::vec3 offset = ClosestPoint(box, sphere.center) - sphere.center;
    return glm::dot(offset, offset) < sphere.radius * sphere.radius;
}

bool Overlap(const WorldBox& a, const WorldBox& b) {
    // Separating axis test: two boxes are apart exactly when their shadows are apart on one of the three
    // face normals of either box or one of the nine cross products of an edge of each.
    const glm::vec3 offset = b.center - a.center;
    auto separatedOn = [&](const glm::vec3& axis) {
        const float length2 = glm::dot(axis, axis);
        if (length2 < 1e-10f) return false;  // Parallel edges: covered by the face normals.
        const glm::vec3 unit = axis / std::sqrt(length2);
        return std::abs(glm::dot(offset, unit)) >= ProjectedRadius(a, unit) + ProjectedRadius(b, unit);
    };
    for (int i = 0; i < 3; ++i)
        if (separatedOn(a.axes[i]) || separatedOn(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separatedOn(glm::cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

std::optional<float> Intersect(const Ray& ray, const WorldSphere& sphere) {
    const glm::vec3 offset = ray.origin - sphere.center;
    const float c = glm::dot(offset, offset) - sphere.radius * sphere.radius;
    if (c <= 0.0f) return std::nullopt;  // Starts inside (or on) the sphere.
    const float b = glm::dot(offset, ray.direction);
    if (b > 0.0f) return std::nullopt;  // Starts outside and points away.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    return -b - std::sqrt(discriminant);
}

std::optional<float> Intersect(const Ray& ray, const WorldBox& box) {
    // Slabs in the box's own frame: the ray is inside the box between the latest entry and earliest exit.
    const glm::vec3 offset = ray.origin - box.center;
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float start = glm::dot(offset, box.axes[i]);
        const float speed = glm::dot(ray.direction, box.axes[i]);
        const float half = box.halfExtents[i];
        if (std::abs(start) >= half) inside = false;
        if (std::abs(speed) < 1e-12f) {
            if (std::abs(start) >= half) return std::nullopt;
            continue;
        }
        float near = (-half - start) / speed;
        float far = (half - start) / speed;
        if (near > far) std::swap(near, far);
        entry = std::max(entry, near);
        exit = std::min(exit, far);
        if (entry >= exit) return std::nullopt;
    }
    if (inside || entry < 0.0f) return std::nullopt;
    return entry;
}

}  // namespace engine
