#include "engine/tween/sequence.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    Scene scene;
    Tweens& tweens = scene.Service<Tweens>();
    Transform& tile = scene.CreateObject("tile").GetTransform();
    std::vector<std::string> log;

    TweenHandle LinearMove(const glm::vec3& to, float duration, const std::string& name) {
        return tweens.Move(tile, to, duration).SetEase(Ease::Linear).OnComplete([this, name] {
            log.push_back(name);
        });
    }
};

TEST_F(SequenceTest, PlaysOneAfterAnotherCarryingLeftoverTimeIntoTheNext) {
    // A platform slides across at its own height, then settles to its final height.
    TweenHandle sequence = tweens.CreateSequence();
    sequence.Append(LinearMove({2.0f, 0.0f, 0.0f}, 0.2f, "across"))
        .Append(LinearMove({2.0f, 1.0f, 0.0f}, 0.5f, "settle"))
        .OnComplete([this] { log.push_back("sequence"); });
    scene.AdvanceFrame(0.25f);
    // The first ended at 0.2 s; the second has had the other 0.05 s, from where the first stopped.
    EXPECT_FLOAT_EQ(tile.localPosition.x, 2.0f);
    EXPECT_NEAR(tile.localPosition.y, 0.1f, 1e-5f);
    EXPECT_EQ(log, std::vector<std::string>{"across"});
    scene.AdvanceFrame(0.25f);
    EXPECT_TRUE(sequence.IsPlaying());
    scene.AdvanceFrame(0.25f);
    EXPECT_EQ(tile.localPosition, glm::vec3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"across", "settle", "sequence"}));
    EXPECT_FALSE(sequence.IsValid());
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SequenceTest, ItsDelayComesFirstAndTweensOfNoDurationPassStraightThrough) {
    TweenHandle sequence = tweens.CreateSequence();
    sequence.Append(LinearMove({1.0f, 0.0f, 0.0f}, 0.0f, "a"))
        .Append(LinearMove({2.0f, 0.0f, 0.0f}, 0.0f, "b"))
        .SetDelay(0.25f)
        .OnComplete([this] { log.push_back("sequence"); });
    scene.AdvanceFrame(0.125f);
    EXPECT_TRUE(log.empty());
    scene.AdvanceFrame(0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "sequence"}));
    EXPECT_EQ(tile.localPosition.x, 2.0f);

    // An empty sequence completes at the next update.
    tweens.CreateSequence().OnComplete([this] { log.push_back("empty"); });
    EXPECT_EQ(log.size(), 3u);
    scene.AdvanceFrame(0.0f);
    EXPECT_EQ(log.back(), "empty");
}

TEST_F(SequenceTest, ARetainedSequenceRewindsToTheFirstStartAndReplaysTheSamePath) {
    tile.localPosition = {5.0f, 0.0f, 0.0f};
    TweenHandle sequence = tweens.CreateSequence();
    sequence.Append(LinearMove({6.0f, 0.0f, 0.0f}, 0.25f, "a"))
        .Append(LinearMove({6.0f, 2.0f, 0.0f}, 0.25f, "b"))
        .SetAutoKill(false);
    scene.AdvanceFrame(0.25f);
    scene.AdvanceFrame(0.25f);
    EXPECT_TRUE(sequence.IsComplete());

    sequence.Rewind();
    EXPECT_EQ(tile.localPosition, glm::vec3(5.0f, 0.0f, 0.0f));
    scene.AdvanceFrame(0.25f);
    EXPECT_EQ(tile.localPosition, glm::vec3(5.0f, 0.0f, 0.0f));  // Rewound means paused.
    sequence.Play();
    scene.AdvanceFrame(0.125f);
    EXPECT_FLOAT_EQ(tile.localPosition.x, 5.5f);
    scene.AdvanceFrame(0.25f);
    EXPECT_FLOAT_EQ(tile.localPosition.y, 1.0f);
    scene.AdvanceFrame(0.125f);
    EXPECT_EQ(tile.localPosition, glm::vec3(6.0f, 2.0f, 0.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(SequenceTest, KilledByOneOfItsOwnCallbacksItStopsThere) {
    float other = 0.0f;
    TweenHandle sequence = tweens.CreateSequence();
    sequence.Append(tweens.Move(tile, {1.0f, 0.0f, 0.0f}, 0.125f).OnComplete([this] { tweens.Kill(&tile); }))
        .Append(tweens.To(
            &other, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.125f))
        .OnComplete([this] { log.push_back("sequence"); });
    scene.AdvanceFrame(0.25f);
    EXPECT_FALSE(sequence.IsValid());
    EXPECT_EQ(other, 0.0f);  // The second tween got no share of the frame's leftover time.
    scene.AdvanceFrame(0.25f);
    EXPECT_EQ(other, 0.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, OnlyUnstartedTweensJoinAndOnlyUnstartedSequencesTakeThem) {
    LogCapture capture;
    TweenHandle running = tweens.Move(tile, {1.0f, 0.0f, 0.0f}, 1.0f);
    TweenHandle sequence = tweens.CreateSequence();
    TweenHandle joining = tweens.Move(tile, {0.0f, 1.0f, 0.0f}, 1.0f);
    sequence.Append(joining);
    EXPECT_FALSE(joining.IsValid());
    scene.AdvanceFrame(0.125f);
    TweenHandle fresh = tweens.CreateSequence();
    fresh.Append(running);
    sequence.Append(tweens.Move(tile, {0.0f, 0.0f, 1.0f}, 1.0f));
    fresh.Append(joining);
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              (std::vector<std::string>{"Tweens: only a tween that has not started can join a sequence",
                                        "Tweens: cannot append to a sequence that has already started",
                                        "Tweens: the tween to append has already ended"}));
    EXPECT_TRUE(running.IsPlaying());
}

// The sequence as a plain steppable object, without the scene.
TEST(SequenceObjectTest, SeekPutsItAnywhereAndStepGoesOnFromThere) {
    float value = 0.0f;
    const auto drive = [&value](float end) {
        Tweener tween(
            LerpChannel<float>{{[&value] { return value; }, [&value](const float& v) { value = v; }}, end},
            1.0f);
        tween.SetEase(Ease::Linear);
        return tween;
    };
    Sequence sequence;
    sequence.Append(drive(10.0f));
    sequence.Append(drive(20.0f));
    sequence.SetDelay(1.0f);
    int completions = 0;
    sequence.OnComplete([&completions] { ++completions; });

    sequence.Seek(0.5f);  // 1.5 s of 3: half way through the first tween.
    EXPECT_FLOAT_EQ(value, 5.0f);
    sequence.Seek(5.0f / 6.0f);
    EXPECT_FLOAT_EQ(value, 15.0f);
    sequence.Seek(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(sequence.Step(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(value, 15.0f);
    EXPECT_FLOAT_EQ(sequence.Step(1.0f), 0.5f);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(completions, 1);
    sequence.Seek(0.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(sequence.IsComplete());
    sequence.Seek(1.0f);
    EXPECT_EQ(value, 20.0f);
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_EQ(completions, 1);  // Seeking never runs callbacks.
}

}  // namespace
}  // namespace engine
