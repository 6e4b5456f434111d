#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/ray.h"
#include "engine/physics/shapes.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

// A collision shape on an object, on the object's layer. It takes part in contacts and pointer rays
// while its object is active in the hierarchy. Contacts are reported only for pairs in which at least one
// collider is a trigger; the game's colliders are triggers unless set otherwise.
class Collider : public Component {
public:
    Collider();

    bool isTrigger = true;

    // Where a ray first enters the shape, as a distance along the ray; none when it misses, when the hit is
    // farther than `maxDistance`, or when the ray starts inside the shape.
    virtual std::optional<float> Raycast(const Ray& ray, float maxDistance) const = 0;
    // A sphere that holds the whole shape, for the quick test before the exact one.
    virtual WorldSphere Bounds() const = 0;

    // Unique for the life of the process: contacts are remembered by it, never by address.
    std::uint64_t Id() const { return id_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t id_;
};

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};  // In the object's local space.
    float radius = 0.5f;     // Scaled by the largest of the object's world scale factors.

    WorldSphere WorldShape() const;
    // The shape given the object's world matrix.
    WorldSphere WorldShape(const glm::mat4& toWorld) const;
    std::optional<float> Raycast(const Ray& ray, float maxDistance) const override;
    WorldSphere Bounds() const override { return WorldShape(); }
};

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};  // In the object's local space.
    glm::vec3 size{1.0f};    // Edge lengths in local space; turned and scaled with the object.

    WorldBox WorldShape() const;
    // The shape given the object's world matrix.
    WorldBox WorldShape(const glm::mat4& toWorld) const;
    std::optional<float> Raycast(const Ray& ray, float maxDistance) const override;
    WorldSphere Bounds() const override;
};

// A collider's shape in the world at one moment: its bounds and the exact shape. A physics step reads
// each collider's once and tests every pair on these, since a world shape goes through every parent.
struct ColliderShape {
    enum class Kind { Sphere, Box, Other };
    Kind kind = Kind::Other;
    WorldSphere bounds;
    WorldSphere sphere;  // When a sphere.
    WorldBox box;        // When a box.
};
// `reader` keeps a parent's world matrix from one collider to the next, within one moment.
ColliderShape WorldShapeOf(const Collider& collider, WorldReader& reader);

// Whether two colliders overlap now. Shapes that only touch do not overlap.
bool Overlaps(const Collider& a, const Collider& b);
bool Overlaps(const ColliderShape& a, const ColliderShape& b);

}  // namespace engine
