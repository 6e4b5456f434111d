#include "engine/tween/ease.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kTolerance = 1e-5f;

struct Point {
    Ease ease;
    float t;
    float expected;
    float parameter = kDefaultOvershoot;
    float period = 0.0f;
};

std::string Describe(const Point& p) {
    return std::string(EaseName(p.ease)) + " at " + std::to_string(p.t) + " (parameter " +
           std::to_string(p.parameter) + ", period " + std::to_string(p.period) + ")";
}

TEST(EaseTest, KnownPointsOfEveryCurve) {
    const Point points[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::Unset, 0.5f, 0.75f},  // Plays as OutQuad.
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, (1.0f - std::sqrt(0.75f)) / 2.0f},
        // Back: t²((s + 1)t − s) with the classic overshoot; no overshoot makes it the cubic.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.25f, -0.0996818f},  // The overshoot grows by 1.525 in the in-out form.
        {Ease::OutBack, 0.5f, 0.875f, 0.0f},
        {Ease::InBack, 0.3f, 0.027f, 0.0f},
        // Elastic with amplitude 1 and the default period 0.3: the sine sits at ±1/2 of its swing mid-way.
        {Ease::InElastic, 0.5f, -0.015625f, 1.0f},
        {Ease::OutElastic, 0.5f, 1.015625f, 1.0f},
        {Ease::InOutElastic, 0.5f, 0.5f, 1.0f},
        {Ease::InOutElastic, 0.25f, 0.0119694f, 1.0f},  // Period 0.45: the sine at 230° of its turn.
        // A period of the whole tween puts the first crossing of the end at a quarter.
        {Ease::OutElastic, 0.25f, 1.0f, 1.0f, 1.0f},
        // A bigger amplitude swings further.
        {Ease::OutElastic, 0.1f, 1.0f + 2.0f * 0.5f * std::sin((0.1f - 0.025f) * 20.943951f), 2.0f, 0.3f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // The first fall touches the end.
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        // Three flashes: up to the end at 1/3, back to the start at 2/3, up again at 1.
        {Ease::Flash, 1.0f / 6.0f, 0.5f, 3.0f},
        {Ease::Flash, 1.0f / 3.0f, 1.0f, 3.0f},
        {Ease::Flash, 0.5f, 0.5f, 3.0f},
        {Ease::Flash, 2.0f / 3.0f, 0.0f, 3.0f},
        {Ease::InFlash, 0.5f, 0.25f, 3.0f},
        {Ease::OutFlash, 0.5f, 0.75f, 3.0f},
        {Ease::InOutFlash, 1.0f / 12.0f, 0.125f, 3.0f},
        // Weighted flashes, four legs (ending at the start): period 1 fades the blinks, −1 grows them.
        {Ease::Flash, 0.25f, 0.75f, 4.0f, 1.0f},
        {Ease::Flash, 0.75f, 0.25f, 4.0f, 1.0f},
        {Ease::Flash, 0.25f, 0.25f, 4.0f, -1.0f},
        {Ease::Flash, 0.75f, 0.75f, 4.0f, -1.0f},
        {Ease::Flash, 0.75f, 1.0f, 4.0f, 0.0f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(Evaluate(p.ease, p.t, p.parameter, p.period), p.expected, kTolerance) << Describe(p);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(kLastEase); ++i) {
        const Ease ease = static_cast<Ease>(i);
        // An odd flash count ends on the end value.
        const float parameter = ease >= Ease::Flash ? 3.0f : kDefaultOvershoot;
        for (const float period : {0.0f, 0.5f, -0.5f}) {
            EXPECT_NEAR(Evaluate(ease, 0.0f, parameter, period), 0.0f, kTolerance) << EaseName(ease);
            EXPECT_NEAR(Evaluate(ease, 1.0f, parameter, period), 1.0f, kTolerance) << EaseName(ease);
        }
    }
}

TEST(EaseTest, AnEvenFlashCountEndsBackAtTheStart) {
    for (const Ease ease : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        EXPECT_EQ(Evaluate(ease, 1.0f, 2.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.0f, 4.0f, 1.0f), 0.0f) << EaseName(ease);
        EXPECT_NEAR(Evaluate(ease, 0.5f, 2.0f), 1.0f, kTolerance) << EaseName(ease);
    }
}

TEST(EaseTest, TimeOutsideTheTweenIsClampedToItsEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Evaluate(Ease::OutBack, -1.0f), 0.0f);
    EXPECT_EQ(Evaluate(Ease::OutBack, 2.0f), 1.0f);
    EXPECT_EQ(Evaluate(Ease::Linear, nan), 0.0f);
    // Parameters out of any sensible range still give the ends.
    EXPECT_EQ(Evaluate(Ease::Flash, 1.0f, nan, nan), 1.0f);
    EXPECT_EQ(Evaluate(Ease::Flash, 1.0f, 1e30f), 0.0f);
    EXPECT_EQ(Evaluate(Ease::OutElastic, 1.0f, nan, -3.0f), 1.0f);
}

TEST(EaseTest, NamesRoundTrip) {
    for (int i = 0; i <= static_cast<int>(kLastEase); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << i;
    }
    EXPECT_EQ(EaseName(Ease::OutSine), "OutSine");
    EXPECT_EQ(EaseFromName("outsine"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
}

}  // namespace
}  // namespace engine
