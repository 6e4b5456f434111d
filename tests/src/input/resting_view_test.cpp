#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "input/camera_rig.h"
#include "input/camera_size.h"
#include "play/board_framing.h"
#include "play/resting_view.h"
#include "support/scoped_screen.h"

namespace {

// The level tool frames boards from plain numbers; the player sees them through the scene's camera.
// The two must agree, or the tool would pass boards the phone cuts off.
TEST(RestingViewTest, TheToolFramesBoardsAsTheScenesCameraShowsThem) {
    std::vector<glm::vec3> cells;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
            cells.emplace_back(static_cast<float>(row), 0.0f, static_cast<float>(column));
    for (const glm::ivec2 size : {glm::ivec2(900, 2000), glm::ivec2(720, 1280), glm::ivec2(1536, 2048)}) {
        ScopedScreen screen{{size.x, size.y, 160.0f}};
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        engine::Scene scene;
        CameraController& controller = BuildCameraRig(scene);
        controller.Init();
        controller.topBarShare = [] { return 0.1f; };
        controller.Show(nullptr, LevelData{}, cells);
        const BoardFraming framing = FrameBoard(RestingView{}, aspect, cells, {0.1f});
        for (const glm::vec3 point :
             {glm::vec3(0, 0, 0), glm::vec3(-0.5f, 0, 6.5f), glm::vec3(9, 0, -3), glm::vec3(2.5f, 1, 2.5f)}) {
            const glm::vec3 seen = controller.cam->WorldToViewportPoint(point);
            const glm::vec2 told =
                ViewportPoint(RestingView{}, aspect, framing.orthographicSize, framing.focus, point);
            EXPECT_NEAR(told.x, seen.x, 1e-4f) << aspect << " " << point.x << "," << point.z;
            EXPECT_NEAR(told.y, seen.y, 1e-4f) << aspect << " " << point.x << "," << point.z;
        }
    }
}

}  // namespace
