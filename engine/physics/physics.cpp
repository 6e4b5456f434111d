#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine {

Physics::Physics(Scene& scene) : scene_(scene) { scene_.AddSystem(FramePhase::Physics, *this); }

Physics::~Physics() { scene_.RemoveSystem(*this); }

void Physics::Register(Collider& collider) { colliders_.emplace_back(&collider); }

void Physics::Unregister(Collider& collider) {
    std::erase_if(colliders_,
                  [&](const ComponentRef<Collider>& ref) { return !ref || ref.Get() == &collider; });
    // Switched off, it leaves its contacts: switched on again over the same collider, it touches it anew.
    std::erase_if(contacts_,
                  [&](const Contact& c) { return c.first == collider.Id() || c.second == collider.Id(); });
}

std::vector<Collider*> Physics::Colliders() const {
    std::vector<Collider*> live;
    for (const auto& ref : colliders_)
        if (Collider* collider = ref.Get(); collider && collider->IsEnabled()) live.push_back(collider);
    return live;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!layers::IsValid(layerA) || !layers::IsValid(layerB)) return;
    const auto bit = [](int layer) { return 1u << static_cast<unsigned>(layer); };
    if (ignore) {
        ignoredLayers_[layerA] |= bit(layerB);
        ignoredLayers_[layerB] |= bit(layerA);
    } else {
        ignoredLayers_[layerA] &= ~bit(layerB);
        ignoredLayers_[layerB] &= ~bit(layerA);
    }
}

bool Physics::IsLayerCollisionIgnored(int layerA, int layerB) const {
    if (!layers::IsValid(layerA) || !layers::IsValid(layerB)) return true;
    return layers::InMask(layerB, ignoredLayers_[layerA]);
}

bool Physics::CanTouch(const Collider& a, const Collider& b) const {
    const GameObject& objectA = a.GetGameObject();
    const GameObject& objectB = b.GetGameObject();
    return (a.isTrigger || b.isTrigger) && &objectA != &objectB &&
           !IsLayerCollisionIgnored(objectA.Layer(), objectB.Layer());
}

void Physics::Step(Scene&) {
    // Each collider's world shape once a step, not once a pair: a world shape goes through every parent's
    // transform. The buffers are kept, so a step allocates nothing once they have grown.
    std::vector<Collider*>& live = liveBuffer_;
    std::vector<ColliderShape>& shapes = shapeBuffer_;
    live.clear();
    shapes.clear();
    for (const auto& ref : colliders_)
        if (Collider* collider = ref.Get(); collider && collider->IsEnabled()) live.push_back(collider);
    WorldReader reader;
    for (const Collider* collider : live) shapes.push_back(WorldShapeOf(*collider, reader));
    std::set<Contact> overlapping;
    std::vector<std::pair<Collider*, Collider*>> began;
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            Collider& a = *live[i];
            Collider& b = *live[j];
            if (!Overlap(shapes[i].bounds, shapes[j].bounds) || !CanTouch(a, b) ||
                !Overlaps(shapes[i], shapes[j]))
                continue;
            const Contact contact{std::min(a.Id(), b.Id()), std::max(a.Id(), b.Id())};
            overlapping.insert(contact);
            if (!contacts_.contains(contact)) began.emplace_back(&a, &b);
        }
    }
    contacts_ = std::move(overlapping);

    // The hooks may switch objects off; a collider switched off by an earlier report hears nothing more.
    for (auto [a, b] : began) {
        if (a->IsEnabled() && b->IsEnabled()) Scene::SendTriggerEnter(a->GetGameObject(), *b);
        if (a->IsEnabled() && b->IsEnabled()) Scene::SendTriggerEnter(b->GetGameObject(), *a);
    }
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) const {
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Colliders()) {
        if (!layers::InMask(collider->GetGameObject().Layer(), layerMask)) continue;
        const auto distance = collider->Raycast(ray, maxDistance);
        if (!distance || (nearest && *distance >= nearest->distance)) continue;
        nearest = RaycastHit{collider, ray.GetPoint(*distance), *distance};
    }
    return nearest;
}

}  // namespace engine
