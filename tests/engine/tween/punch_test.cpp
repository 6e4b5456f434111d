#include "engine/tween/punch.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// The offsets along the punch at the middle of every swing: the extremes of the motion.
std::vector<float> SwingPeaks(const PunchShape& shape) {
    std::vector<float> peaks;
    for (int k = 0; k < shape.swings; ++k) {
        const float middle = (static_cast<float>(k) + 0.5f) / static_cast<float>(shape.swings);
        peaks.push_back(PunchOffset({0.0f, 1.0f, 0.0f}, shape, middle).y);
    }
    return peaks;
}

TEST(PunchTest, SwingsPerSecondAtLeastTwoAndElasticityWithinRange) {
    EXPECT_EQ(MakePunchShape(0.5f, 10, 1.0f).swings, 5);
    EXPECT_EQ(MakePunchShape(0.1f, 10, 1.0f).swings, 2);
    EXPECT_EQ(MakePunchShape(0.0f, 10, 1.0f).swings, 2);
    EXPECT_EQ(MakePunchShape(1.0f, -4, 1.0f).swings, 2);
    EXPECT_EQ(MakePunchShape(1.0f, 10, 3.0f).elasticity, 1.0f);
    EXPECT_EQ(MakePunchShape(1.0f, 10, -1.0f).elasticity, 0.0f);
}

TEST(PunchTest, SpringsOutFullyThenSwingsBackEachTimeWeaker) {
    const PunchShape shape = MakePunchShape(0.6f, 10, 0.5f);
    ASSERT_EQ(shape.swings, 6);
    const std::vector<float> peaks = SwingPeaks(shape);
    EXPECT_FLOAT_EQ(peaks[0], 1.0f);  // The first swing reaches the whole punch vector.
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        // Out swings go along the punch, back swings against it; each weaker than the last on its side.
        EXPECT_EQ(peaks[k] > 0.0f, k % 2 == 0) << k;
        if (k >= 2) {
            EXPECT_LT(std::abs(peaks[k]), std::abs(peaks[k - 2])) << k;
        }
    }
    // The back swing: 5/6 of the way out, scaled by the elasticity.
    EXPECT_FLOAT_EQ(peaks[1], -0.5f * 5.0f / 6.0f);
    EXPECT_FLOAT_EQ(peaks[5], -0.5f * 1.0f / 6.0f);
}

TEST(PunchTest, RestsAtTheStartAtBothEndsAndNeverBehindItWithoutElasticity) {
    const PunchShape shape = MakePunchShape(1.0f, 10, 0.0f);
    const glm::vec3 punch{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(PunchOffset(punch, shape, 0.0f), glm::vec3(0.0f));
    EXPECT_EQ(PunchOffset(punch, shape, 1.0f), glm::vec3(0.0f));
    EXPECT_EQ(PunchOffset(punch, shape, 1.5f), glm::vec3(0.0f));
    for (int i = 0; i <= 100; ++i) EXPECT_GE(PunchOffset(punch, shape, i / 100.0f).x, 0.0f) << i;
}

class PunchTweenTest : public ::testing::Test {
protected:
    Scene scene;
    Tweens& tweens = scene.Service<Tweens>();
    Transform& body = scene.CreateObject("body").GetTransform();
};

TEST_F(PunchTweenTest, PositionScaleAndRotationPunchesMoveAndComeBackExactly) {
    body.localPosition = {1.0f, 2.0f, 3.0f};
    body.localScale = {2.0f, 2.0f, 2.0f};
    body.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    const glm::quat rotation = body.localRotation;
    tweens.PunchPosition(body, {0.0f, 1.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    tweens.PunchScale(body, {0.5f, 0.5f, 0.5f}, 0.5f).SetEase(Ease::Linear);
    tweens.PunchRotation(body, {0.0f, 0.0f, 20.0f}, 0.5f).SetEase(Ease::Linear);

    // Five swings in half a second: the middle of the first one is at 0.05 s.
    scene.AdvanceFrame(0.05f);
    EXPECT_NEAR(body.localPosition.y, 3.0f, 1e-4f);
    EXPECT_NEAR(body.localScale.x, 2.5f, 1e-4f);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(rotation) * body.localRotation)), 20.0f, 1e-2f);

    scene.AdvanceFrame(0.2f);
    EXPECT_NEAR(body.localPosition.y, 2.0f + 0.6f, 1e-4f);  // The third swing, out again, 3/5 as far.
    scene.AdvanceFrame(0.25f);
    EXPECT_EQ(body.localPosition, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(body.localScale, glm::vec3(2.0f));
    EXPECT_EQ(body.localRotation, rotation);
    EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
}  // namespace engine
