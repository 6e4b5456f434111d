#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "data/animation_data.h"
#include "engine/events/event.h"
#include "engine/scene/scene.h"
#include "rules/play_types.h"
#include "ui/base_behaviour.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// A cherry or a deko over a cell, spinning while it waits. A zero that touches it picks it up: it bites,
// reports the pick-up, and shrinks away in a burst. It is back at full size whenever its stage is shown.
class CollectableController : public BaseBehaviour {
public:
    CollectableID id = CollectableID::Collectable001;
    CollectableType type = CollectableType::Cherry;
    // value: the spin in degrees per second.
    AnimationData animationData;
    // The shrink of the pick-up: time, ease and easeValue.
    AnimationData disableAnimationData;
    // The pick-up burst, made the first time it is needed; it holds a particle emitter.
    std::optional<engine::Prefab> onCollisionPSAsset;
    // Its full size, taken at its first showing; zero until then.
    glm::vec3 initialScale{0.0f};

    // Raised for every zero that picks a collectable up; colliders of other layers are ignored. One event
    // for every collectable of the board, which come and go with stages; the id says which.
    static inline engine::Event<CollectableController, CollectableID, CollectableType> TriggerEnterEvent;

    // Activates it at full size, ready to be picked up.
    void Show() override;

protected:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayPickUpEffect();

    // The pick-up burst once made; reused by every later pick-up.
    engine::GameObject* onCollisionPSObject = nullptr;
    // Picked up in this showing: a zero touching it again while it shrinks takes nothing more.
    bool isCollected = false;
};
