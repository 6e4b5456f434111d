// The level-complete state on the game's own scene, entered straight from a won play.
#include "flow/game_states/level_complete_state.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "scene/game_scene.h"
#include "screens/level_complete_screen_controller.h"
#include "ui/view_controller.h"

namespace {

TEST(LevelCompleteStateTest, TheScreenShowsTheCoinBalanceWithTheCoinsOfThisPlay) {
    const engine::LogCapture log;
    engine::Scene scene;
    const GameScene game = BuildGameScene(scene);
    Game& model = game.gameController->GetGame();
    model.player.coins.SetValue(1000);
    model.level.play.collectedDekos = 3;

    game.gameController->To<GameStates::LevelCompleteState>();
    const LevelCompleteScreenController& screen = *game.viewController->levelCompleteScreenController;
    ASSERT_TRUE(screen.IsActive());
    EXPECT_EQ(screen.playCoinsText->text, "15");
    EXPECT_EQ(screen.playerCoinsText->text, "1,015");
}

}  // namespace
