#pragma once

#include <glm/vec3.hpp>

#include "board/camera_controller_interface.h"
#include "data/level_data.h"
#include "engine/camera/camera.h"
#include "engine/scene/component.h"
#include "flow/singleton_state_machine.h"
#include "zeros/zero_controller.h"

// The game's one camera: it rests where the scene put it, or, in levels with camera bounds, follows the
// selected zero (CameraStates::FollowState). Only its position ever changes; its angle and projection
// are the scene's, its projection size is set once at start-up (AutoSetSize).
class CameraController : public SingletonStateMachine<CameraController>, public CameraControllerInterface {
public:
    engine::Camera* cam = nullptr;
    // Where the scene placed the camera: its resting place.
    glm::vec3 initialPosition{0.0f};
    // The board point (y = 0) at the centre of the resting view. A followed zero is framed as this point
    // is: the camera stands at the zero + (initialPosition - focus).
    glm::vec3 focus{0.0f};
    // The goal of CameraStates::TouchState, a camera position.
    glm::vec3 targetPosition{0.0f};
    // The level being shown; its camera bounds decide whether the camera may move.
    LevelData levelData;
    // The zero being followed; none when none was set or its object is gone.
    engine::ComponentRef<ZeroController> zeroController;

    // Takes the camera of this object and records the object's position as the resting place, and the
    // board point its line of sight meets as the focus.
    void Init() override;
    using BaseBehaviourStateMachine::Show;
    // For every level shown: follows `zeroController` within `levelData`'s bounds, starting from rest.
    void Show(ZeroControllerInterface* zeroController, const LevelData& levelData) override;
    // FollowState when the level allows camera movement, else StaticState.
    void ToPlayState();
    // The play states call this whenever the selected zero changes.
    void SetTarget(ZeroController* zeroController);
    void ToTouchState();
    void ToStaticState();
    // Moves the goal of TouchState to the camera position that frames the world point `position`, within
    // the level's bounds as the followed zero is.
    void MoveTargetPosition(const glm::vec3& position);

    // True when `pos` projects inside the view with `offset` kept free at every edge (viewport units,
    // edges included); depth is not tested.
    bool IsVisible(const glm::vec3& pos, float offset) const;
    // Where the camera wants to be to frame the followed zero; the resting place when there is none or the
    // level has no camera movement.
    glm::vec3 ZeroPosition() const;

private:
    // The camera position that centres the world point `position` in the view, as the resting camera
    // centres its focus: within the bounds on x and z at the resting height; the resting place itself in a
    // level without bounds.
    glm::vec3 FramingPosition(const glm::vec3& position) const;
};
