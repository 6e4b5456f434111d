#include "engine/tween/tweens.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Frames of an eighth of a second add up exactly, so a tween's end falls on a frame.
constexpr float kFrame = 0.125f;

class TweensTest : public ::testing::Test {
protected:
    Scene scene;
    Tweens& tweens = scene.Service<Tweens>();
    GameObject& zero = scene.CreateObject("zero");
    GameObject& body = zero.CreateChild("body");
    Transform& zeroTransform = zero.GetTransform();
    Transform& bodyTransform = body.GetTransform();

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.AdvanceFrame(kFrame);
    }
};

TEST_F(TweensTest, MovesReachTheirTargetExactlyInWorldOrLocalSpace) {
    zeroTransform.localPosition = {10.0f, 0.0f, 0.0f};
    zeroTransform.localScale = glm::vec3(2.0f);
    tweens.Move(bodyTransform, {14.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(bodyTransform.Position().x, 12.0f);
    Frames(2);
    EXPECT_EQ(bodyTransform.localPosition, glm::vec3(2.0f, 0.0f, 0.0f));

    tweens.LocalMove(bodyTransform, {0.0f, 0.0f, 0.3f}, 0.25f);
    tweens.Scale(zeroTransform, {1.0f, 0.0f, 1.0f}, 0.25f);
    Frames(2);
    EXPECT_EQ(bodyTransform.localPosition, glm::vec3(0.0f, 0.0f, 0.3f));
    EXPECT_EQ(zeroTransform.localScale, glm::vec3(1.0f, 0.0f, 1.0f));
}

TEST_F(TweensTest, AnUnchosenEaseIsOutQuadAndTheChosenOneIsFollowed) {
    float plain = 0.0f;
    float eased = 0.0f;
    tweens.To(
        nullptr, [&] { return plain; }, [&](float v) { plain = v; }, 1.0f, 1.0f);
    tweens
        .To(
            nullptr, [&] { return eased; }, [&](float v) { eased = v; }, 1.0f, 1.0f)
        .SetEase(Ease::InCubic);
    Frames(4);
    EXPECT_FLOAT_EQ(plain, 0.75f);
    EXPECT_FLOAT_EQ(eased, 0.125f);
}

TEST_F(TweensTest, RotationsTurnTheShorterWayOrAddToThePresentRotation) {
    zeroTransform.SetEulerAngles({0.0f, 10.0f, 0.0f});
    tweens.Rotate(zeroTransform, {0.0f, 270.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    // From 10° to 270° the short way is back through 0°: 100° down, half of it so far.
    EXPECT_NEAR(zeroTransform.EulerAngles().y, 320.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(zeroTransform.EulerAngles().y, 270.0f, 1e-3f);

    // A flip by 180° about the world x axis, twice, comes back to where it began.
    bodyTransform.SetEulerAngles({0.0f, 0.0f, 0.0f});
    const glm::quat start = bodyTransform.Rotation();
    tweens.RotateBy(bodyTransform, {180.0f, 0.0f, 0.0f}, 0.25f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(start) * bodyTransform.Rotation())), 90.0f, 1e-2f);
    Frames(1);
    EXPECT_NEAR(glm::abs(glm::dot(bodyTransform.Up(), glm::vec3(0.0f, -1.0f, 0.0f))), 1.0f, 1e-5f);
    tweens.RotateBy(bodyTransform, {180.0f, 0.0f, 0.0f}, 0.25f);
    Frames(2);
    EXPECT_NEAR(glm::abs(glm::dot(bodyTransform.Rotation(), start)), 1.0f, 1e-5f);

    tweens.LocalRotate(bodyTransform, {0.0f, 0.0f, 90.0f}, 0.25f);
    Frames(2);
    EXPECT_NEAR(bodyTransform.LocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweensTest, AZeroDurationTweenCompletesAtTheNextUpdateNotInTheCallThatMadeIt) {
    int completions = 0;
    tweens.Move(zeroTransform, {1.0f, 0.0f, 0.0f}, 0.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(zeroTransform.localPosition, glm::vec3(0.0f));
    scene.AdvanceFrame(0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(zeroTransform.localPosition, glm::vec3(1.0f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, TweensMadeDuringTheUpdateWaitForTheNextOne) {
    std::vector<std::string> log;
    tweens.Move(zeroTransform, {1.0f, 0.0f, 0.0f}, 0.0f).OnComplete([&] {
        log.push_back("first");
        tweens.Move(zeroTransform, {2.0f, 0.0f, 0.0f}, 0.0f).OnComplete([&] { log.push_back("second"); });
    });
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(zeroTransform.localPosition.x, 1.0f);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(zeroTransform.localPosition.x, 2.0f);
}

TEST_F(TweensTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
    tweens.Move(zeroTransform, {4.0f, 0.0f, 0.0f}, 0.25f).SetDelay(0.25f).SetEase(Ease::Linear);
    Frames(1);
    zeroTransform.localPosition.x = 2.0f;  // Moved by the game while the tween waits.
    Frames(2);
    EXPECT_FLOAT_EQ(zeroTransform.localPosition.x, 3.0f);
    Frames(1);
    EXPECT_EQ(zeroTransform.localPosition.x, 4.0f);
}

TEST_F(TweensTest, LoopsRestartOrGoBackAndForth) {
    float restart = 0.0f;
    float yoyo = 0.0f;
    tweens
        .To(
            nullptr, [&] { return restart; }, [&](float v) { restart = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2);
    const TweenHandle endless = tweens
                                    .To(
                                        nullptr, [&] { return yoyo; }, [&](float v) { yoyo = v; }, 1.0f, 0.5f)
                                    .SetEase(Ease::Linear)
                                    .SetLoops(-1, LoopType::Yoyo);
    Frames(6);
    EXPECT_FLOAT_EQ(restart, 0.5f);
    EXPECT_FLOAT_EQ(yoyo, 0.5f);  // On its way back.
    Frames(2);
    EXPECT_EQ(restart, 1.0f);
    EXPECT_EQ(yoyo, 0.0f);
    Frames(40);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_EQ(tweens.Count(), 1u);
}

TEST_F(TweensTest, KillStopsWhereItStandsWithoutCompletingAndLeavesTheHandleStale) {
    int completions = 0;
    TweenHandle slide =
        tweens.Move(zeroTransform, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    Frames(2);
    slide.Kill();
    EXPECT_FALSE(slide.IsValid());
    Frames(4);
    EXPECT_FLOAT_EQ(zeroTransform.localPosition.x, 0.5f);
    EXPECT_EQ(completions, 0);
    // Every call on the stale handle does nothing.
    slide.Restart();
    slide.SetEase(Ease::InBack).OnComplete([&] { ++completions; }).Play();
    Frames(4);
    EXPECT_FLOAT_EQ(zeroTransform.localPosition.x, 0.5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, AHandleStaysStaleWhenItsSlotCarriesANewerTween) {
    TweenHandle old = tweens.Move(zeroTransform, {1.0f, 0.0f, 0.0f}, 0.0f);
    Frames(1);
    EXPECT_FALSE(old.IsValid());
    const TweenHandle next = tweens.Move(zeroTransform, {2.0f, 0.0f, 0.0f}, 0.25f);
    old.Kill();
    old.Pause();
    EXPECT_TRUE(next.IsPlaying());
    Frames(2);
    EXPECT_EQ(zeroTransform.localPosition.x, 2.0f);
    EXPECT_FALSE(TweenHandle().IsValid());
}

TEST_F(TweensTest, KillByTargetStopsEveryTweenOfThatObjectOnly) {
    // The zero's slide and turn, its body's jump, and a sequence whose second move drives the zero.
    tweens.Move(zeroTransform, {3.0f, 0.0f, 0.0f}, 0.5f);
    tweens.Rotate(zeroTransform, {0.0f, 90.0f, 0.0f}, 0.5f);
    const TweenHandle jump = tweens.PunchPosition(bodyTransform, {0.0f, 1.0f, 0.0f}, 0.5f);
    GameObject& tile = scene.CreateObject("tile");
    TweenHandle sequence = tweens.CreateSequence();
    sequence.Append(tweens.Move(tile.GetTransform(), {1.0f, 0.0f, 0.0f}, 0.25f));
    sequence.Append(tweens.Move(zeroTransform, {0.0f, 0.0f, 5.0f}, 0.25f));
    Frames(1);
    // One made this frame, not yet stepped, goes too.
    tweens.Scale(zeroTransform, glm::vec3(0.0f), 0.5f);

    const glm::vec3 position = zeroTransform.localPosition;
    const glm::quat rotation = zeroTransform.localRotation;
    EXPECT_EQ(tweens.Kill(&zeroTransform), 4);
    EXPECT_EQ(tweens.Kill(nullptr), 0);
    EXPECT_FALSE(sequence.IsValid());
    EXPECT_TRUE(jump.IsPlaying());
    Frames(4);
    EXPECT_EQ(zeroTransform.localPosition, position);
    EXPECT_EQ(zeroTransform.localRotation, rotation);
    EXPECT_EQ(zeroTransform.localScale, glm::vec3(1.0f));
    EXPECT_EQ(bodyTransform.localPosition, glm::vec3(0.0f));  // The jump ran to its end.
}

TEST_F(TweensTest, AKilledTweenNeverTouchesItsTargetAgain) {
    auto value = std::make_unique<float>(0.0f);
    float* target = value.get();
    tweens.To(
        target, [target] { return *target; }, [target](float v) { *target = v; }, 1.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(tweens.Kill(target), 1);
    value.reset();  // A test scene may destroy what a killed tween drove.
    Frames(10);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweensTest, PauseHoldsTheValueAndPlayGoesOnFromThere) {
    TweenHandle slide = tweens.Move(zeroTransform, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    slide.Pause();
    EXPECT_FALSE(slide.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(zeroTransform.localPosition.x, 0.25f);
    slide.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(zeroTransform.localPosition.x, 0.5f);
}

TEST_F(TweensTest, ARetainedTweenCanBeRewoundAndReplayed) {
    int completions = 0;
    zeroTransform.localPosition = {1.0f, 0.0f, 0.0f};
    TweenHandle swing = tweens.Move(zeroTransform, {2.0f, 0.0f, 0.0f}, 0.25f)
                            .SetEase(Ease::Linear)
                            .SetDelay(0.125f)
                            .SetAutoKill(false)
                            .OnComplete([&] { ++completions; });
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(swing.IsValid());
    EXPECT_TRUE(swing.IsComplete());
    swing.Play();  // A complete tween stays complete.
    Frames(1);
    EXPECT_EQ(completions, 1);

    swing.Rewind();
    EXPECT_EQ(zeroTransform.localPosition.x, 1.0f);
    EXPECT_FALSE(swing.IsPlaying());
    Frames(2);
    EXPECT_EQ(zeroTransform.localPosition.x, 1.0f);
    swing.Play();
    Frames(2);  // The delay again, then half the move.
    EXPECT_FLOAT_EQ(zeroTransform.localPosition.x, 1.5f);
    Frames(1);
    EXPECT_EQ(zeroTransform.localPosition.x, 2.0f);
    EXPECT_EQ(completions, 2);

    swing.Restart();
    Frames(3);
    EXPECT_EQ(completions, 3);
    swing.Kill();
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweensTest, RewindingATweenThatNeverStartedLeavesItsTargetAlone) {
    TweenHandle slide = tweens.Move(zeroTransform, {1.0f, 0.0f, 0.0f}, 0.25f).SetDelay(1.0f);
    Frames(1);
    zeroTransform.localPosition.x = 7.0f;
    slide.Rewind();
    EXPECT_EQ(zeroTransform.localPosition.x, 7.0f);
}

TEST_F(TweensTest, CallbacksMayKillCreateAndRestartTweensDuringTheUpdate) {
    float later = 0.0f;
    TweenHandle victim;
    TweenHandle looping;
    int loops = 0;
    // Made first, so its callback runs before the victim's step in the same update.
    tweens.Move(zeroTransform, {1.0f, 0.0f, 0.0f}, 0.125f).OnComplete([&] {
        victim.Kill();
        tweens.Kill(&bodyTransform);
    });
    victim = tweens.To(
        &later, [&] { return later; }, [&](float v) { later = v; }, 1.0f, 0.5f);
    tweens.Move(bodyTransform, {0.0f, 1.0f, 0.0f}, 0.5f);
    // Restarts itself from its own callback: it never ends.
    looping = tweens.Scale(zeroTransform, glm::vec3(2.0f), 0.125f).OnComplete([&] {
        ++loops;
        looping.Restart();
    });
    Frames(1);
    EXPECT_EQ(later, 0.0f);
    EXPECT_EQ(bodyTransform.localPosition, glm::vec3(0.0f));
    Frames(3);
    EXPECT_EQ(loops, 4);
    EXPECT_TRUE(looping.IsValid());
    EXPECT_EQ(tweens.Count(), 1u);
}

TEST_F(TweensTest, ReservedRoomIsNotATweenAndTheServiceFollowsTheSceneClock) {
    tweens.Reserve(500, 50);
    EXPECT_EQ(tweens.Count(), 0u);
    tweens.Move(zeroTransform, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    // A stall is clamped to the clock's longest frame.
    scene.AdvanceFrame(10.0f);
    EXPECT_FLOAT_EQ(zeroTransform.localPosition.x, scene.Clock().maximumDeltaTime);
}

TEST_F(TweensTest, MisuseIsLoggedAndHarmless) {
    LogCapture capture;
    TweenHandle single = tweens.Move(zeroTransform, {1.0f, 0.0f, 0.0f}, 0.25f);
    TweenHandle sequence = tweens.CreateSequence();
    single.Append(tweens.LocalMove(bodyTransform, {1.0f, 0.0f, 0.0f}, 0.25f));
    sequence.SetEase(Ease::InBack).SetLoops(3);
    sequence.Append(sequence);
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              (std::vector<std::string>{"Tweens: Append needs a sequence; this handle is a single tween",
                                        "Tweens: SetEase applies to single tweens, not to a sequence",
                                        "Tweens: SetLoops applies to single tweens, not to a sequence",
                                        "Tweens: a sequence cannot be appended to a sequence"}));
    Frames(2);
    EXPECT_EQ(zeroTransform.localPosition.x, 1.0f);
    EXPECT_EQ(bodyTransform.localPosition.x, 1.0f);
}

}  // namespace
}  // namespace engine
