#include "engine/physics/collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

std::uint64_t NextColliderId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

float LargestAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

Collider::Collider() : id_(NextColliderId()) {}

void Collider::OnEnable() { GetScene().Service<Physics>().Register(*this); }
void Collider::OnDisable() { GetScene().Service<Physics>().Unregister(*this); }

WorldSphere SphereCollider::WorldShape() const {
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    const glm::vec3 scale{glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                          glm::length(glm::vec3(toWorld[2]))};
    return {glm::vec3(toWorld * glm::vec4(center, 1.0f)), std::abs(radius) * LargestAbs(scale)};
}

std::optional<float> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    const auto distance = Intersect(ray, WorldShape());
    if (!distance || *distance > maxDistance) return std::nullopt;
    return distance;
}

WorldBox BoxCollider::WorldShape() const {
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    WorldBox box;
    box.center = glm::vec3(toWorld * glm::vec4(center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column{toWorld[i]};
        const float length = glm::length(column);
        box.axes[i] = length > 1e-12f ? column / length : glm::vec3(0.0f);
        box.halfExtents[i] = std::abs(size[i]) * 0.5f * length;
    }
    return box;
}

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const auto distance = Intersect(ray, WorldShape());
    if (!distance || *distance > maxDistance) return std::nullopt;
    return distance;
}

WorldSphere BoxCollider::Bounds() const {
    const WorldBox box = WorldShape();
    return {box.center, glm::length(box.halfExtents)};
}

bool Overlaps(const Collider& a, const Collider& b) {
    if (!Overlap(a.Bounds(), b.Bounds())) return false;
    const auto* sphereA = dynamic_cast<const SphereCollider*>(&a);
    const auto* sphereB = dynamic_cast<const SphereCollider*>(&b);
    const auto* boxA = dynamic_cast<const BoxCollider*>(&a);
    const auto* boxB = dynamic_cast<const BoxCollider*>(&b);
    if (sphereA && sphereB) return true;  // The bounds of a sphere are the sphere.
    if (sphereA && boxB) return Overlap(sphereA->WorldShape(), boxB->WorldShape());
    if (boxA && sphereB) return Overlap(sphereB->WorldShape(), boxA->WorldShape());
    if (boxA && boxB) return Overlap(boxA->WorldShape(), boxB->WorldShape());
    return false;
}

}  // namespace engine
