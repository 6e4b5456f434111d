#include "board/collectable_controller.h"

#include <glm/gtc/quaternion.hpp>

#include "audio/audio_system.h"
#include "board/vfx_system.h"
#include "engine/effects/particle_emitter.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

void CollectableController::Show() {
    BaseBehaviour::Show();
    if (initialScale == glm::vec3(0.0f)) initialScale = GetTransform().localScale;
    // A shrink still under way from an earlier play would hide it again.
    GetScene().Service<engine::Tweens>().Kill(&GetTransform());
    GetTransform().localScale = initialScale;
    isCollected = false;
}

void CollectableController::Update() {
    engine::Transform& spun = GetTransform();
    spun.localRotation = glm::normalize(
        spun.localRotation *
        glm::angleAxis(glm::radians(animationData.value * Time().deltaTime), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void CollectableController::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject().Layer() != static_cast<int>(LayerID::Zero) || isCollected) return;
    isCollected = true;
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Play("Bite", AudioLayerID::SFX);
    TriggerEnterEvent.Raise(id, type);
    GetScene()
        .Service<engine::Tweens>()
        .Scale(GetTransform(), glm::vec3(0.0f), disableAnimationData.time)
        .SetEase(disableAnimationData.ease, disableAnimationData.easeValue)
        .OnComplete([this] { Hide(); });
    PlayPickUpEffect();
}

void CollectableController::PlayPickUpEffect() {
    if (!onCollisionPSObject && onCollisionPSAsset) {
        // The burst outlives the collectable, which hides as it ends: it belongs to the effects system.
        VFXSystem* effects = VFXSystem::Instance();
        if (!effects) return;
        onCollisionPSObject = &GetScene().Instantiate(*onCollisionPSAsset, &effects->GetGameObject());
    }
    if (!onCollisionPSObject) return;
    engine::Transform& placed = onCollisionPSObject->GetTransform();
    placed.SetPosition(GetTransform().Position());
    placed.SetRotation(GetTransform().Rotation());
    if (auto* emitter = onCollisionPSObject->GetComponentInChildren<engine::ParticleEmitter>())
        emitter->Play();
}
