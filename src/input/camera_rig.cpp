#include "input/camera_rig.h"

#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"

CameraController& BuildCameraRig(engine::Scene& scene, const CameraRigDefinition& definition) {
    engine::GameObject& object = scene.CreateObject(definition.name);
    engine::Transform& transform = object.GetTransform();
    transform.SetEulerAngles({definition.pitch, RestingView{}.yaw, 0.0f});
    transform.SetPosition(RestingCameraPosition(
        RestingView{definition.focus, definition.pitch, RestingView{}.yaw, definition.distance}));

    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.farClipPlane = definition.farClipPlane;
    camera.backgroundColor = definition.backgroundColor;
    return object.AddComponent<CameraController>();
}
