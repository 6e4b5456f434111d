#include "flow/game_states/end_point_state.h"

#include "flow/game_controller.h"
#include "flow/game_states/level_complete_state.h"
#include "flow/game_states/play_state.h"
#include "input/camera_controller.h"
#include "zeros/zero_controller.h"

namespace GameStates {

void EndPointState::Enter() {
    BasePlayState::Enter();
    if (ZeroController* arrived = zeroController()) arrived->ToEndPointState();
    if (play().HasActiveZeros()) {
        // The next zero in list order, even one that has arrived already: the next frame of the play finds
        // it on its end point and passes through here again.
        play().IncreaseCurrentZeroID();
        cameraController()->SetTarget(zeroController());
        gameController->To<PlayState>();
        return;
    }
    WithDelay(
        [this] {
            if (gameController->IsCurrentState<EndPointState>()) gameController->To<LevelCompleteState>();
        },
        0.6f);
}

}  // namespace GameStates
