#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "board/camera_controller_interface.h"
#include "data/level_data.h"
#include "engine/camera/camera.h"
#include "engine/scene/component.h"
#include "flow/singleton_state_machine.h"
#include "data/level_data.h"
#include "play/board_framing.h"
#include "zeros/zero_controller.h"

// The game's one camera. Each level's board is framed below the top bar, as large as fits; a board too
// large to show whole at a size a tile still reads at is followed instead, the camera gliding after the
// selected zero (CameraStates::FollowState). Its angle is the scene's; its projection size is set at
// start-up (AutoSetSize) for the title and then by each level's framing.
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
    // The share of the screen's height, from the top, that the level's bar covers, asked at each level
    // shown (it depends on the screen and the interface's scale); none covers nothing.
    std::function<float()> topBarShare;
    // How the shown level's board is framed; a level shown without a board keeps the resting place.
    BoardFraming framing;

    // Takes the camera of this object and records the object's position as the resting place, and the
    // board point its line of sight meets as the focus.
    void Init() override;
    using BaseBehaviourStateMachine::Show;
    // For every level shown: frames the board of `cells` (see BoardFraming), rests there and, when the
    // board does not fit whole, follows `zeroController` within the level's camera bounds where it sets
    // them, else within bounds of the board's own. Without cells the camera rests where the scene put it
    // and follows only in a level with camera bounds.
    void Show(ZeroControllerInterface* zeroController, const LevelData& levelData,
              const std::vector<glm::vec3>& cells) override;
    // FollowState when the camera must follow (see Show), else StaticState.
    void ToPlayState();
    // Whether the shown level's camera follows the zero.
    bool Follows() const;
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
    // Where the camera wants to be to frame the followed zero; the level's resting place when there is
    // none or the camera does not follow.
    glm::vec3 ZeroPosition() const;

    // Where the camera rests in the shown level.
    glm::vec3 RestingPosition() const { return restingPosition; }

private:
    // The camera position that shows the world point `position` in the middle of the board's area: within
    // the bounds on x and z at the resting height; the resting place itself when the camera does not
    // follow.
    glm::vec3 FramingPosition(const glm::vec3& position) const;

    glm::vec3 restingPosition{0.0f};
    bool hasBoard = false;
    FramingArea area;
};
