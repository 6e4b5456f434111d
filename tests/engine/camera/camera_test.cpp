#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/scoped_screen.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A portrait screen (aspect 0.5) and a camera 10 units above the origin looking straight down, with +z
// up the picture and +x to the right: the view is 5 units wide and 10 high.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        GameObject& object = scene.CreateObject("Camera");
        object.GetTransform().localPosition = {0, 10, 0};
        object.GetTransform().SetLocalEulerAngles({90, 0, 0});
        camera = &object.AddComponent<Camera>();
        camera->orthographicSize = 5.0f;
    }

    ScopedScreen screen{{1000, 2000, 320.0f}};
    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, AspectIsTheScreensUnlessSet) {
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    camera->SetAspect(0.75f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.75f);
    camera->SetAspect(0.0f);  // Not an aspect: ignored.
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.75f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
}

TEST_F(CameraTest, WorldPointsLandOnTheViewportWhereExpected) {
    struct Case {
        const char* name;
        glm::vec3 world;
        glm::vec3 viewport;
    };
    const Case cases[] = {
        {"the centre below the camera", {0, 0, 0}, {0.5f, 0.5f, 10}},
        {"the top-right corner", {2.5f, 0, 5}, {1, 1, 10}},
        {"the bottom-left corner", {-2.5f, 0, -5}, {0, 0, 10}},
        {"a quarter in, nearer the camera", {-1.25f, 3, -2.5f}, {0.25f, 0.25f, 7}},
        {"outside the view", {5, 0, 0}, {1.5f, 0.5f, 10}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, c.name);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, c.name);
    }
    ExpectNear(camera->WorldToScreenPoint({2.5f, 0, 5}), {1000, 2000, 10}, "screen pixels", 1e-2f);
}

TEST_F(CameraTest, AViewportRayHitsTheWorldPointThere) {
    GameObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().localPosition = {0, -0.5f, 0};
    ground.AddComponent<BoxCollider>().size = {100, 1, 100};

    auto hit = scene.Service<Physics>().Raycast(camera->ViewportPointToRay({0.25f, 0.75f}));
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, {-1.25f, 0, 2.5f}, "straight down");

    // Tilted as the game's camera is: from above and to one side, looking at a board cell.
    GameObject& tilted = scene.CreateObject("Tilted");
    tilted.GetTransform().localPosition = {-12, 14, -9};
    tilted.GetTransform().LookAt({1, 0, 2});
    auto& side = tilted.AddComponent<Camera>();
    side.orthographicSize = 8.0f;
    ExpectNear(side.WorldToViewportPoint({1, 0, 2}) * glm::vec3(1, 1, 0), {0.5f, 0.5f, 0}, "looked-at point");

    const glm::vec3 cell{3, 0, -1};
    const glm::vec3 screenPoint = side.WorldToScreenPoint(cell);
    hit = scene.Service<Physics>().Raycast(side.ScreenPointToRay({screenPoint.x, screenPoint.y}));
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, cell, "tilted, through the screen");
}

TEST_F(CameraTest, TheRenderersMatricesAgreeWithTheViewport) {
    camera->GetTransform().localPosition = {-12, 14, -9};
    camera->GetTransform().LookAt({1, 0, 2});
    for (const glm::vec3 world : {glm::vec3(1, 0, 2), glm::vec3(3, 0, -1), glm::vec3(-2, 1, 4)}) {
        const glm::vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * glm::vec4(world, 1.0f);
        const glm::vec3 viewport = camera->WorldToViewportPoint(world);
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, viewport.y, 1e-4f);
        // In front of the camera, inside the depth range.
        EXPECT_GT(clip.z / clip.w, -1.0f);
        EXPECT_LT(clip.z / clip.w, 1.0f);
    }
}

}  // namespace
}  // namespace engine
