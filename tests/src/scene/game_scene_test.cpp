#include "scene/game_scene.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "flow/game_controller.h"
#include "flow/game_states/init_state.h"
#include "input/camera_controller.h"
#include "screens/level_screen_controller.h"
#include "screens/title_screen_controller.h"
#include "ui/view_controller.h"

namespace {

class GameSceneTest : public ::testing::Test {
protected:
    engine::Scene scene;
    GameScene game = BuildGameScene(scene);
};

TEST_F(GameSceneTest, TheGameStartsInItsBootStateWithTheTitleAndTheLoaderShown) {
    EXPECT_TRUE(game.gameController->IsCurrentState<GameStates::InitState>());
    EXPECT_TRUE(game.gameController->HasGame());
    const ViewController& view = *game.viewController;
    EXPECT_TRUE(view.titleScreenController->IsActive());
    EXPECT_TRUE(view.loaderController->IsActive());
    EXPECT_FALSE(view.levelScreenController->IsActive());
    EXPECT_FALSE(view.notificationPanelController->IsActive());
    EXPECT_FALSE(view.transitionPanelController->IsActive());
}

TEST_F(GameSceneTest, TheCameraShowsTheBoardsAxesDiagonallyAsTheSwipesReadThem) {
    const engine::Camera& camera = *game.cameraController->cam;
    const glm::vec3 origin = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 up = camera.WorldToScreenPoint({-1.0f, 0.0f, 0.0f}) - origin;
    const glm::vec3 right = camera.WorldToScreenPoint({0.0f, 0.0f, 1.0f}) - origin;
    EXPECT_LT(up.x, 0.0f) << "Up (world -x) to the upper left";
    EXPECT_GT(up.y, 0.0f);
    EXPECT_GT(right.x, 0.0f) << "Right (world +z) to the upper right";
    EXPECT_GT(right.y, 0.0f);
    EXPECT_NEAR(up.x, -right.x, 1e-3f) << "the two axes at the same angle";
}

}  // namespace
