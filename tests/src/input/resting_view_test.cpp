#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "input/camera_rig.h"
#include "input/camera_size.h"
#include "play/resting_view.h"

namespace {

// The level tool reads the resting view from plain numbers; the player sees it through the scene's camera.
// The two must agree, or the tool would pass boards the phone cuts off.
TEST(RestingViewTest, PlacesPointsWhereTheScenesRestingCameraShowsThem) {
    for (const float aspect : {0.45f, 0.5625f, 0.75f}) {
        engine::Scene scene;
        CameraController& controller = BuildCameraRig(scene);
        engine::Camera& camera = *controller.GetGameObject().GetComponent<engine::Camera>();
        camera.SetAspect(aspect);
        AutoSetSize(camera);
        for (const glm::vec3 point :
             {glm::vec3(0, 0, 0), glm::vec3(-0.5f, 0, 6.5f), glm::vec3(9, 0, -3), glm::vec3(2.5f, 1, 2.5f)}) {
            const glm::vec3 seen = camera.WorldToViewportPoint(point);
            const glm::vec2 told = RestingViewportPoint(RestingView{}, aspect, point);
            EXPECT_NEAR(told.x, seen.x, 1e-5f) << aspect << " " << point.x << "," << point.z;
            EXPECT_NEAR(told.y, seen.y, 1e-5f) << aspect << " " << point.x << "," << point.z;
        }
    }
}

}  // namespace
