#include "engine/frontend/shadow_reach.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::frontend {
namespace {

// The light straight above: a caster's shadow is the column below it.
const glm::vec3 kFromAbove(0.0f, 1.0f, 0.0f);

TEST(ShadowReachTest, AShadowFallsOnlyAwayFromTheLightAndNearTheCaster) {
    struct Case {
        const char* what;
        BoundingBall receiver;
        glm::vec3 toLight;
        float margin;
        bool reached;
    };
    const BoundingBall caster{{0.0f, 1.0f, 0.0f}, 0.5f};
    const glm::vec3 slanted = glm::normalize(glm::vec3(-1.0f, 1.0f, 0.0f));
    for (const Case& c : {
             Case{"the slab under it", {{0.0f, 0.0f, 0.0f}, 0.5f}, kFromAbove, 0.0f, true},
             Case{"far below it", {{0.0f, -20.0f, 0.0f}, 0.1f}, kFromAbove, 0.0f, true},
             Case{"a slab two to the side", {{2.0f, 0.0f, 0.0f}, 0.5f}, kFromAbove, 0.0f, false},
             Case{"the same slab with a wide soft edge", {{2.0f, 0.0f, 0.0f}, 0.5f}, kFromAbove, 1.01f, true},
             Case{"a thing above it, towards the light", {{0.0f, 3.0f, 0.0f}, 0.5f}, kFromAbove, 0.0f, false},
             Case{"touching it from above", {{0.0f, 1.9f, 0.0f}, 0.5f}, kFromAbove, 0.0f, true},
             Case{"where a slanted light throws it", {{1.0f, 0.0f, 0.0f}, 0.3f}, slanted, 0.0f, true},
             Case{"the other side under a slanted light", {{-1.0f, 0.0f, 0.0f}, 0.3f}, slanted, 0.0f, false},
             Case{"two along a slanted light's way", {{3.0f, -2.0f, 0.0f}, 0.1f}, slanted, 0.0f, true},
         })
        EXPECT_EQ(ShadowMayFallOn(caster, c.receiver, c.toLight, c.margin), c.reached) << c.what;
}

TEST(ShadowReachTest, TheBallHoldsTheWholeScaledAndTurnedBox) {
    glm::mat4 model(1.0f);
    model[0] = glm::vec4(0.0f, 0.0f, 2.0f, 0.0f);  // Two long along z.
    model[1] = glm::vec4(0.0f, 0.5f, 0.0f, 0.0f);
    model[2] = glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f);
    model[3] = glm::vec4(4.0f, 1.0f, -3.0f, 1.0f);
    const BoundingBall ball = BoundingBallOf(model);
    EXPECT_FLOAT_EQ(ball.centre.x, 4.0f);
    EXPECT_FLOAT_EQ(ball.centre.y, 1.0f);
    EXPECT_FLOAT_EQ(ball.centre.z, -3.0f);
    // Half the diagonal of a 2 × 0.5 × 1 box.
    EXPECT_FLOAT_EQ(ball.radius, 0.5f * std::sqrt(4.0f + 0.25f + 1.0f));
}

}  // namespace
}  // namespace engine::frontend
