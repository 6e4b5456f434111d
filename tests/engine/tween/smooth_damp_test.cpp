#include "engine/tween/smooth_damp.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// A critically damped spring released at rest has (1 + w t) e^(-w t) of its gap left after t seconds,
// with w = 2 / smoothTime; small steps must follow that curve.
TEST(SmoothDampTest, SmallStepsFollowTheCriticallyDampedCurve) {
    const float smoothTime = 0.3f;
    const float omega = 2.0f / smoothTime;
    glm::vec3 position{10.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    const float dt = 1.0f / 240.0f;
    float previousGap = 10.0f;
    for (int step = 1; step <= 240; ++step) {
        position = SmoothDamp(position, glm::vec3(0.0f), velocity, smoothTime, dt);
        const float gap = position.x;
        ASSERT_LT(gap, previousGap) << "step " << step << ": the gap only ever closes";
        ASSERT_GT(gap, 0.0f) << "step " << step << ": it never passes the goal";
        previousGap = gap;
        const float t = static_cast<float>(step) * dt;
        if (step % 24 == 0) {
            EXPECT_NEAR(gap, 10.0f * (1.0f + omega * t) * std::exp(-omega * t), 0.02f) << "at t = " << t;
        }
    }
    EXPECT_LT(velocity.x, 0.0f) << "moving towards the goal";
}

TEST(SmoothDampTest, AStepThatWouldPassTheGoalStopsOnItAtRest) {
    glm::vec3 velocity{-1000.0f, 0.0f, 0.0f};
    const glm::vec3 position = SmoothDamp({1.0f, 2.0f, 3.0f}, {0.0f, 2.0f, 3.0f}, velocity, 0.3f, 0.1f);
    EXPECT_EQ(position, glm::vec3(0.0f, 2.0f, 3.0f));
    EXPECT_EQ(velocity, glm::vec3(0.0f));
}

TEST(SmoothDampTest, AStepOfNoTimeChangesNothing) {
    glm::vec3 velocity{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(SmoothDamp({5.0f, 0.0f, 0.0f}, glm::vec3(0.0f), velocity, 0.3f, 0.0f),
              glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(velocity, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(SmoothDampTest, AVanishingSmoothingTimeArrivesInOneStepWithoutBlowingUp) {
    glm::vec3 velocity{0.0f};
    const glm::vec3 position = SmoothDamp({4.0f, 0.0f, -4.0f}, glm::vec3(0.0f), velocity, 0.0f, 1.0f / 60.0f);
    EXPECT_NEAR(glm::length(position), 0.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.z));
}

}  // namespace
}  // namespace engine
