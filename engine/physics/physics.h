#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/ray.h"
#include "engine/scene/scene.h"

namespace engine {

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

// The scene's colliders: after each physics step it reports every pair that began to overlap in that step,
// once, to both objects (Scene::SendTriggerEnter); a pair that stays overlapped is not reported again
// until it has come apart, or one of its colliders was switched off, and overlaps anew.
// Pointer rays are answered here too.
class Physics : public SceneService, public FrameSystem {
public:
    explicit Physics(Scene& scene);
    ~Physics() override;

    void Step(Scene& scene) override;

    // The nearest collider on a layer of `layerMask` that the ray enters within `maxDistance`.
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = layers::Everything) const;

    // Colliders on these two layers never report contacts with each other (they still meet rays).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool IsLayerCollisionIgnored(int layerA, int layerB) const;

    // The colliders taking part now, in the order they were switched on.
    std::vector<Collider*> Colliders() const;

private:
    friend class Collider;
    using Contact = std::pair<std::uint64_t, std::uint64_t>;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    bool CanTouch(const Collider& a, const Collider& b) const;

    Scene& scene_;
    std::vector<ComponentRef<Collider>> colliders_;
    std::set<Contact> contacts_;
    std::vector<Collider*> liveBuffer_;
    std::vector<ColliderShape> shapeBuffer_;
    std::array<std::uint32_t, layers::Count> ignoredLayers_{};
};

}  // namespace engine
