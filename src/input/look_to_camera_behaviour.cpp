#include "input/look_to_camera_behaviour.h"

#include "engine/scene/game_object.h"
#include "input/camera_controller.h"

void LookToCameraBehaviour::Update() {
    if (const CameraController* camera = CameraController::Instance())
        GetTransform().LookAt(camera->GetTransform().Position(), {0.0f, 1.0f, 0.0f});
}
