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

WorldSphere SphereCollider::WorldShape() const { return WorldShape(GetTransform().LocalToWorld()); }

WorldSphere SphereCollider::WorldShape(const glm::mat4& toWorld) const {
    const glm::vec3 scale{glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                          glm::length(glm::vec3(toWorld[2]))};
    return {glm::vec3(toWorld * glm::vec4(center, 1.0f)), std::abs(radius) * LargestAbs(scale)};
}

std::optional<float> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    const auto distance = Intersect(ray, WorldShape());
    if (!distance || *distance > maxDistance) return std::nullopt;
    return distance;
}

WorldBox BoxCollider::WorldShape() const { return WorldShape(GetTransform().LocalToWorld()); }

WorldBox BoxCollider::WorldShape(const glm::mat4& toWorld) const {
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

ColliderShape WorldShapeOf(const Collider& collider, WorldReader& reader) {
    ColliderShape shape;
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        shape.kind = ColliderShape::Kind::Sphere;
        shape.sphere = sphere->WorldShape(reader.LocalToWorld(sphere->GetTransform()));
        shape.bounds = shape.sphere;  // The bounds of a sphere are the sphere.
    } else if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        shape.kind = ColliderShape::Kind::Box;
        shape.box = box->WorldShape(reader.LocalToWorld(box->GetTransform()));
        shape.bounds = {shape.box.center, glm::length(shape.box.halfExtents)};
    } else {
        shape.bounds = collider.Bounds();
    }
    return shape;
}

bool Overlaps(const Collider& a, const Collider& b) {
    WorldReader reader;
    return Overlaps(WorldShapeOf(a, reader), WorldShapeOf(b, reader));
}

bool Overlaps(const ColliderShape& a, const ColliderShape& b) {
    using Kind = ColliderShape::Kind;
    if (!Overlap(a.bounds, b.bounds)) return false;
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) return true;
    if (a.kind == Kind::Sphere && b.kind == Kind::Box) return Overlap(a.sphere, b.box);
    if (a.kind == Kind::Box && b.kind == Kind::Sphere) return Overlap(b.sphere, a.box);
    if (a.kind == Kind::Box && b.kind == Kind::Box) return Overlap(a.box, b.box);
    return false;
}

}  // namespace engine
