// A game state listens to class-wide events, which outlive any scene: a scene that ends while one of its
// states is current must take that state's listeners with it, or the next scene's raise calls into a
// destroyed state.
#include <gtest/gtest.h>

#include "board/collectable_controller.h"
#include "board/hazard_controller.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "flow/game_controller.h"
#include "flow/game_states/play_state.h"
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
    const std::size_t hazards = HazardController::OnZeroTriggerEnterEvent.ListenerCount();
    const std::size_t pickUps = CollectableController::TriggerEnterEvent.ListenerCount();

    EnterAndEndTheScene<GameStates::PlayState>();
    EXPECT_EQ(HazardController::OnZeroTriggerEnterEvent.ListenerCount(), hazards);
    EXPECT_EQ(CollectableController::TriggerEnterEvent.ListenerCount(), pickUps);
}

}  // namespace
