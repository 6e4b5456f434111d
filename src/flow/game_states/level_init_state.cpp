#include "flow/game_states/level_init_state.h"

#include "flow/game_controller.h"
#include "flow/game_states/play_state.h"
#include "flow/game_states/zero_selection_state.h"
#include "flow/panel_flows/play_count.h"

namespace GameStates {

void LevelInitState::Enter() {
    BasePlayState::Enter();
    CountPlay(*game);
    WithDelay(
        [this] {
            // A player who paused during the opening is in the main menu by now; the play waits for
            // continue instead of starting under the menu.
            if (!gameController->IsCurrentState<LevelInitState>()) return;
            if (play().IsLastZero()) {
                gameController->To<PlayState>();
            } else {
                gameController->To<ZeroSelectionState>();
            }
        },
        1.0f);
}

}  // namespace GameStates
