#include "input/camera_controller.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "input/camera_states.h"

void CameraController::Init() {
    cam = GetGameObject().GetComponent<engine::Camera>();
    initialPosition = GetTransform().Position();
    // Where the line of sight meets the board; a camera that does not look down focuses straight below.
    const glm::vec3 forward = GetTransform().Forward();
    focus = forward.y < 0.0f ? initialPosition - forward * (initialPosition.y / forward.y)
                             : glm::vec3(initialPosition.x, 0.0f, initialPosition.z);
}

void CameraController::Show(ZeroControllerInterface* zeroController, const LevelData& levelData) {
    SetTarget(dynamic_cast<ZeroController*>(zeroController));
    this->levelData = levelData;
    GetTransform().SetPosition(initialPosition);
    ToPlayState();
}

void CameraController::ToPlayState() {
    if (levelData.HasCameraMovement())
        To<CameraStates::FollowState>();
    else
        To<CameraStates::StaticState>();
}

void CameraController::SetTarget(ZeroController* zeroController) { this->zeroController = zeroController; }

void CameraController::ToTouchState() {
    targetPosition = GetTransform().Position();
    To<CameraStates::TouchState>();
}

void CameraController::ToStaticState() { To<CameraStates::StaticState>(); }

void CameraController::MoveTargetPosition(const glm::vec3& position) {
    targetPosition = FramingPosition(position);
}

bool CameraController::IsVisible(const glm::vec3& pos, float offset) const {
    if (cam == nullptr) return false;
    const glm::vec3 viewport = cam->WorldToViewportPoint(pos);
    return offset <= viewport.x && viewport.x <= 1.0f - offset && offset <= viewport.y &&
           viewport.y <= 1.0f - offset;
}

glm::vec3 CameraController::ZeroPosition() const {
    const ZeroController* zero = zeroController.Get();
    return zero ? FramingPosition(zero->Position()) : initialPosition;
}

glm::vec3 CameraController::FramingPosition(const glm::vec3& position) const {
    if (!levelData.HasCameraMovement()) return initialPosition;
    const glm::vec3 framing = position + (initialPosition - focus);
    const glm::vec3& low = levelData.cameraBounds[0];
    const glm::vec3& high = levelData.cameraBounds[1];
    // Not std::clamp: corners written the wrong way round must not be undefined behaviour. They pin the
    // camera to the second corner on that axis.
    const auto clamp = [](float value, float lower, float upper) {
        return std::min(std::max(value, lower), upper);
    };
    return {clamp(framing.x, low.x, high.x), initialPosition.y, clamp(framing.z, low.z, high.z)};
}
