// A game state listens to class-wide events, which outlive any scene: a scene that ends while one of its
// states is current must take that state's listeners with it, or the next scene's raise calls into a
// destroyed state.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "flow/game_controller.h"
#include "flow/game_states/zero_selection_state.h"
#include "input/touch_panel_controller.h"
#include "scene/game_scene.h"

namespace {

template <typename State>
void EnterAndEndTheScene() {
    engine::Scene scene;
    const GameScene game = BuildGameScene(scene);
    game.gameController->To<State>();
    ASSERT_TRUE(game.gameController->IsCurrentState<State>());
}

TEST(StateListenersTest, AStateCurrentWhenItsSceneEndsListensNoMore) {
    const engine::LogCapture log;
    const std::size_t taps = TouchPanelController::TapEvent.ListenerCount();
    const std::size_t swipes = TouchPanelController::SwipeEvent.ListenerCount();

    EnterAndEndTheScene<GameStates::ZeroSelectionState>();
    EXPECT_EQ(TouchPanelController::TapEvent.ListenerCount(), taps);
    EXPECT_EQ(TouchPanelController::SwipeEvent.ListenerCount(), swipes);
}

}  // namespace
