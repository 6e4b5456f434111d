#include "zeros/zero_prefab.h"

#include "data/enum_names.h"
#include "engine/effects/animation_player.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/effects/particle_emitter.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "input/touch_panel_controller.h"
#include "rules/play_types.h"
#include "ui/on_enable_scale_behaviour.h"
#include "zeros/ground_shadow_behaviour.h"
#include "zeros/zero_controller.h"
#include "zeros/zero_face_controller.h"
#include "zeros/zero_states.h"
#include "zeros/zero_vfx_controller.h"

namespace {

engine::ParticleEmitter& AddEmitter(engine::GameObject& parent, const std::string& name, const glm::vec3& at,
                                    const engine::ParticleSettings& settings) {
    engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().localPosition = at;
    engine::ParticleEmitter& emitter = object.AddComponent<engine::ParticleEmitter>();
    emitter.settings = settings;
    return emitter;
}

// Melt water running off the body and falling.
engine::ParticleSettings Drips(const ZeroTuning& tuning) {
    engine::ParticleSettings drips;
    drips.looping = true;
    drips.startLifetime = 0.7f;
    drips.startSpeed = 0.15f;
    drips.startSize = 0.07f;
    drips.startColor = tuning.iceColor;
    drips.emissionRate = 5.0f;
    drips.gravity = 1.0f;
    drips.shape = engine::EmitterShape::Box;
    return drips;
}

// A ring of ice flakes as the body lands.
engine::ParticleSettings Splash(const ZeroTuning& tuning) {
    engine::ParticleSettings splash;
    splash.duration = 0.2f;
    splash.startLifetime = 0.5f;
    splash.startSpeed = 2.5f;
    splash.startSize = 0.12f;
    splash.startColor = tuning.iceColor;
    splash.emissionRate = 0.0f;
    splash.burstCount = 16;
    splash.gravity = 0.6f;
    splash.shape = engine::EmitterShape::Hemisphere;
    return splash;
}

// Shards flying off a breaking body.
engine::ParticleSettings Shards(const ZeroTuning& tuning) {
    engine::ParticleSettings shards;
    shards.duration = 0.2f;
    shards.startLifetime = 0.8f;
    shards.startSpeed = 3.5f;
    shards.startSize = 0.16f;
    shards.startColor = tuning.iceColor;
    shards.emissionRate = 0.0f;
    shards.burstCount = 28;
    shards.gravity = 1.2f;
    shards.shape = engine::EmitterShape::Sphere;
    return shards;
}

OnEnableScaleBehaviour& AddIcon(engine::GameObject& parent, const std::string& name,
                                const std::string& texture, const ZeroTuning& tuning) {
    engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().localPosition = {0.0f, tuning.iconHeight, 0.0f};
    object.GetTransform().localScale = glm::vec3(tuning.iconSize);
    // Seen from the camera above: the quad lies flat, facing up.
    object.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    engine::MeshRenderer& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = "Quad";
    renderer.SetMainTexture(texture);
    OnEnableScaleBehaviour& icon = object.AddComponent<OnEnableScaleBehaviour>();
    icon.animationData = tuning.iconAnimationData;
    return icon;
}

void BuildZero(engine::GameObject& root, const ZeroTuning& tuning) {
    ZeroController& controller = root.AddComponent<ZeroController>();
    controller.GetState<ZeroStates::MoveState>().jumpAnimationData = tuning.jumpAnimationData;

    engine::GameObject& holder = root.CreateChild("BodyHolder");
    holder.GetTransform().localPosition = {0.0f, tuning.bodyHeight, 0.0f};
    engine::GameObject& bodyObject = holder.CreateChild("Body");
    bodyObject.GetTransform().localScale = tuning.bodyScale;
    engine::MeshRenderer& body = bodyObject.AddComponent<engine::MeshRenderer>();
    body.mesh = tuning.bodyMesh;
    body.material.color = tuning.iceColor;
    body.SetMainTexture(tuning.textures[0]);
    controller.body = &body;

    // The face looks the way the zero heads (a heading turns the zero's local +x onto its direction), tipped
    // up on the body's shoulder so the camera high above sees it.
    engine::GameObject& faceObject = bodyObject.CreateChild("Face");
    faceObject.GetTransform().localPosition = {0.36f, 0.37f, 0.0f};
    faceObject.GetTransform().SetLocalEulerAngles({48.0f, -90.0f, 0.0f});
    faceObject.GetTransform().localScale = glm::vec3(0.95f);
    // The face wears the picture of its animation's state: "ZeroFaceIdle", "ZeroFaceBlink", "ZeroFaceAlarm".
    engine::MeshRenderer& faceRenderer = faceObject.AddComponent<engine::MeshRenderer>();
    faceRenderer.mesh = "Quad";
    faceRenderer.SetMainTexture("ZeroFace");
    engine::AnimationPlayer& faceAnimation = faceObject.AddComponent<engine::AnimationPlayer>();
    faceAnimation.AddState({ToString(ZeroFaceID::Idle), 1.0f, true, ""});
    faceAnimation.AddState(
        {ToString(ZeroFaceID::Blink), tuning.blinkLength, false, ToString(ZeroFaceID::Idle)});
    faceAnimation.AddState({ToString(ZeroFaceID::Alarm), 0.6f, true, ""});
    faceAnimation.defaultState = ToString(ZeroFaceID::Idle);
    ZeroFaceController& face = faceObject.AddComponent<ZeroFaceController>();

    engine::GameObject& panelObject = root.CreateChild("TouchPanel");
    engine::SphereCollider& panelCollider = panelObject.AddComponent<engine::SphereCollider>();
    panelCollider.center = {0.0f, tuning.bodyHeight, 0.0f};
    panelCollider.radius = tuning.touchRadius;
    TouchPanelController& panel = panelObject.AddComponent<TouchPanelController>();
    controller.touchPanelController = &panel;

    engine::GameObject& triggerObject = root.CreateChild("Trigger");
    triggerObject.SetLayer(static_cast<int>(LayerID::Zero));
    engine::SphereCollider& trigger = triggerObject.AddComponent<engine::SphereCollider>();
    trigger.center = {0.0f, tuning.bodyHeight, 0.0f};
    trigger.radius = tuning.triggerRadius;

    engine::GameObject& shadowObject = root.CreateChild("GroundShadow");
    shadowObject.GetTransform().localPosition = {0.0f, tuning.groundShadowHeight, 0.0f};
    engine::MeshRenderer& shade = shadowObject.AddComponent<engine::MeshRenderer>();
    shade.mesh = "Plane";
    shade.material.color = {0.05f, 0.12f, 0.22f, 0.45f};
    shade.SetMainTexture("GroundShadow");
    GroundShadowBehaviour& groundShadow = shadowObject.AddComponent<GroundShadowBehaviour>();
    groundShadow.body = &bodyObject.GetTransform();
    groundShadow.restHeight = tuning.bodyHeight - tuning.groundShadowHeight;
    groundShadow.darkness = shade.material.color.a;

    engine::GameObject& effects = root.CreateChild("Effects");
    ZeroVFXController& vfx = effects.AddComponent<ZeroVFXController>();
    const float bottom = tuning.bodyHeight - tuning.bodyScale.y * 0.5f;
    vfx.dropPS = &AddEmitter(effects, "Drips", {0.0f, bottom, 0.0f}, Drips(tuning));
    vfx.onCollisionPS = &AddEmitter(effects, "Splash", {0.0f, bottom, 0.0f}, Splash(tuning));
    vfx.onOverheatPS = &AddEmitter(effects, "Shards", {0.0f, tuning.bodyHeight, 0.0f}, Shards(tuning));
    vfx.zeroFaceController = &face;
    vfx.groundShadow = &shadowObject;
    vfx.stateIcons = {&AddIcon(effects, "SelectableIcon", "ZeroSelectableIcon", tuning),
                      &AddIcon(effects, "SelectedIcon", "ZeroSelectedIcon", tuning)};
    vfx.disableAnimationData = tuning.disableAnimationData;
    vfx.spawnAnimationData = tuning.spawnAnimationData;
    vfx.endPointAnimationData = tuning.endPointAnimationData;
    vfx.textures = tuning.textures;
    controller.vfxController = &vfx;
}

}  // namespace

engine::Prefab MakeZeroPrefab(const ZeroTuning& tuning) {
    return {"Zero", [tuning](engine::GameObject& root) { BuildZero(root, tuning); }};
}
