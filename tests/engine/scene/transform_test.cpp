#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TransformTest, YawTurnsForwardTowardsPlusX) {
    engine::Scene scene;
    auto& object = scene.CreateObject("zero");
    object.GetTransform().SetEulerAngles({0, 90, 0});
    ExpectNear(object.GetTransform().Forward(), {1, 0, 0});
    object.GetTransform().SetEulerAngles({0, 180, 0});
    ExpectNear(object.GetTransform().Forward(), {0, 0, -1});
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {0, 270, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 5}};
    for (const glm::vec3& degrees : cases) {
        SCOPED_TRACE(testing::Message() << degrees.x << "," << degrees.y << "," << degrees.z);
        ExpectNear(engine::Transform::ToEuler(engine::Transform::FromEuler(degrees)), degrees, 1e-2f);
    }
}

TEST(TransformTest, WorldValuesComposeThroughParents) {
    engine::Scene scene;
    auto& parent = scene.CreateObject("platform");
    parent.GetTransform().localPosition = {2, 0, 0};
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().localScale = glm::vec3(2.0f);
    auto& child = parent.CreateChild("zero");
    child.GetTransform().localPosition = {0, 0, 1};  // One unit forward of a platform that faces +x.

    ExpectNear(child.GetTransform().Position(), {4, 0, 0});
    child.GetTransform().SetPosition({2, 0, 0});
    ExpectNear(child.GetTransform().localPosition, {0, 0, 0});
    ExpectNear(child.GetTransform().EulerAngles(), {0, 90, 0}, 1e-2f);
}

TEST(TransformTest, LookAtFacesThePoint) {
    engine::Scene scene;
    auto& camera = scene.CreateObject("camera");
    camera.GetTransform().localPosition = {0, 10, 0};
    camera.GetTransform().LookAt({0, 0, 0}, {1, 0, 0});
    ExpectNear(camera.GetTransform().Forward(), {0, -1, 0});

    auto& zero = scene.CreateObject("zero");
    zero.GetTransform().LookAt({-3, 0, 0});
    ExpectNear(zero.GetTransform().EulerAngles(), {0, 270, 0}, 1e-2f);
}

}  // namespace
