#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "input/billboard_behaviour.h"
#include "input/camera_rig.h"
#include "input/look_to_camera_behaviour.h"

namespace {

glm::vec3 Towards(const glm::vec3& from, const glm::vec3& to) { return glm::normalize(to - from); }

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class CameraFacingTest : public ::testing::Test {
protected:
    void Frame() { scene.AdvanceFrame(1.0f / 60.0f); }
    void MoveCamera(const glm::vec3& by) {
        camera.GetTransform().SetPosition(camera.GetTransform().Position() + by);
    }

    engine::Scene scene;
    CameraController& camera = BuildCameraRig(scene);
    engine::GameObject& sign = scene.CreateObject("Sign");
};

TEST_F(CameraFacingTest, ABillboardFacesTheCameraItFoundAtCreationPlusItsOffset) {
    sign.GetTransform().SetPosition({3, 1, 2});
    auto& billboard = sign.AddComponent<BillboardBehaviour>();
    billboard.offset = {0, 5, 0};
    MoveCamera({1, 0, 1});
    Frame();
    ExpectNear(sign.GetTransform().Forward(),
               Towards({3, 1, 2}, camera.GetTransform().Position() + glm::vec3(0, 5, 0)));
    EXPECT_GT(sign.GetTransform().Up().y, 0.0f) << "kept upright";
}

TEST_F(CameraFacingTest, ABillboardWithoutACameraStaysAsItIs) {
    camera.GetGameObject().SetActive(false);
    auto& billboard = sign.AddComponent<BillboardBehaviour>();
    Frame();
    EXPECT_FALSE(billboard.target);
    ExpectNear(sign.GetTransform().Forward(), {0, 0, 1});
}

TEST_F(CameraFacingTest, LookToCameraFollowsTheGameCameraAsItMoves) {
    sign.AddComponent<LookToCameraBehaviour>();
    sign.GetTransform().SetPosition({1, 0, 4});
    Frame();
    ExpectNear(sign.GetTransform().Forward(), Towards({1, 0, 4}, camera.GetTransform().Position()));
    MoveCamera({-6, 0, 6});
    Frame();
    ExpectNear(sign.GetTransform().Forward(), Towards({1, 0, 4}, camera.GetTransform().Position()));
}

}  // namespace
