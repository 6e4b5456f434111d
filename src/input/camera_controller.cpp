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

void CameraController::Show(ZeroControllerInterface* zeroController, const LevelData& levelData,
                            const std::vector<glm::vec3>& cells) {
    SetTarget(dynamic_cast<ZeroController*>(zeroController));
    this->levelData = levelData;
    hasBoard = !cells.empty() && cam != nullptr;
    restingPosition = initialPosition;
    if (hasBoard) {
        area.top = topBarShare ? std::clamp(topBarShare(), 0.0f, 0.5f) : 0.0f;
        framing = FrameBoard(RestingView{}, cam->Aspect(), cells, area);
        cam->orthographicSize = framing.orthographicSize;
        restingPosition = framing.focus + (initialPosition - focus);
    }
    GetTransform().SetPosition(restingPosition);
    ToPlayState();
}

bool CameraController::Follows() const { return hasBoard ? !framing.fits : levelData.HasCameraMovement(); }

void CameraController::ToPlayState() {
    if (Follows())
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
    return zero ? FramingPosition(zero->Position()) : restingPosition;
}

glm::vec3 CameraController::FramingPosition(const glm::vec3& position) const {
    if (!Follows()) return restingPosition;
    const glm::vec3 offset = initialPosition - focus;
    const glm::vec3 framed =
        (hasBoard ? FocusFor(RestingView{}, position, framing.orthographicSize, area) : position) + offset;
    // The level's own corners where it sets them, a designer's choice; else the board's.
    const bool ownBounds = levelData.HasCameraMovement();
    const glm::vec3 low = ownBounds ? levelData.cameraBounds[0] : framing.low + offset;
    const glm::vec3 high = ownBounds ? levelData.cameraBounds[1] : framing.high + offset;
    // Not std::clamp: corners written the wrong way round must not be undefined behaviour. They pin the
    // camera to the second corner on that axis.
    const auto clamp = [](float value, float lower, float upper) {
        return std::min(std::max(value, lower), upper);
    };
    return {clamp(framed.x, low.x, high.x), initialPosition.y, clamp(framed.z, low.z, high.z)};
}
