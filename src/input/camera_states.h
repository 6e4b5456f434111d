#pragma once

#include <glm/vec3.hpp>

#include "flow/base_behaviour_state_controller.h"

class CameraController;
class ZeroController;

namespace CameraStates {

// What every camera state shares: the controller of its object, taken at its first entry. The camera
// states listen to no events.
class CameraStateBase : public BaseBehaviourStateController {
public:
    void Enter() override;
    // Takes the controller; unlike other components' Init, it leaves the camera's object as it is.
    void Init() override;

protected:
    ZeroController* zeroController() const;
    glm::vec3 targetPosition() const;
    glm::vec3 zeroPosition() const;

    CameraController* cameraController = nullptr;
};

// Glides after the followed zero once it, or the tile it is heading for, comes near the edge of the view,
// and stops as soon as both are well inside again. Runs after every frame, when everything has moved.
class FollowState : public CameraStateBase {
public:
    // Seconds of smoothing at one world unit from the goal; nearer, it is longer, farther, shorter.
    float smoothTime = 0.3f;
    // Viewport margins: the target tile must stay in the central 60 % of the view, the zero in the 30 %.
    float targetTileOffset = 0.2f;
    float zeroOffset = 0.35f;
    // Kept from frame to frame and from one visit to the next.
    glm::vec3 velocity{0.0f};

    void StateLateUpdate() override;
};

// The camera stays where it is.
class StaticState : public CameraStateBase {};

// Eases towards the controller's target position in every physics step.
class TouchState : public CameraStateBase {
public:
    float smoothTime = 0.3f;
    glm::vec3 velocity{0.0f};

    void StateFixedUpdate() override;
};

}  // namespace CameraStates
