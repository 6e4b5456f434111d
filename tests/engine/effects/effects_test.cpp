#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/effects/animation_player.h"
#include "engine/effects/particle_emitter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

void RunFor(Scene& scene, float seconds) {
    for (int i = 0; i < std::lround(seconds * 10.0f); ++i) scene.AdvanceFrame(0.1f);
}

TEST(ParticleEmitterTest, ARoundEndsWhenItsLastParticleHasDied) {
    Scene scene;
    auto& splash = scene.CreateObject("Splash").AddComponent<ParticleEmitter>();
    splash.settings.duration = 0.5f;
    splash.settings.startLifetime = 0.3f;
    splash.Play();
    RunFor(scene, 0.7f);
    EXPECT_TRUE(splash.IsPlaying());
    RunFor(scene, 0.2f);
    EXPECT_FALSE(splash.IsPlaying());

    splash.settings.looping = true;
    splash.Play();
    RunFor(scene, 3.0f);
    EXPECT_TRUE(splash.IsPlaying());
    splash.Stop();
    EXPECT_FALSE(splash.IsPlaying());
}

TEST(ParticleEmitterTest, FollowsItsObjectsActivity) {
    Scene scene;
    GameObject& object = scene.CreateObject("Drip");
    auto& drip = object.AddComponent<ParticleEmitter>();
    drip.settings.looping = true;
    drip.playOnEnable = true;
    drip.Play();
    object.SetActive(false);
    EXPECT_FALSE(drip.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(drip.IsPlaying());
}

TEST(AnimationPlayerTest, PlaysStatesByNameAndPassesOnWhenOneEnds) {
    Scene scene;
    GameObject& face = scene.CreateObject("Face");
    face.SetActive(false);
    auto& player = face.AddComponent<AnimationPlayer>();
    player.AddState({"Idle", 2.0f, true, ""});
    player.AddState({"Blink", 0.2f, false, "Idle"});
    player.AddState({"Alarm", 0.5f, false, ""});
    player.defaultState = "Idle";
    face.SetActive(true);
    ASSERT_NE(player.CurrentState(), nullptr);
    EXPECT_EQ(player.CurrentState()->name, "Idle");

    player.Play("Blink");
    RunFor(scene, 0.1f);
    EXPECT_EQ(player.CurrentState()->name, "Blink");
    RunFor(scene, 0.2f);
    EXPECT_EQ(player.CurrentState()->name, "Idle");
    EXPECT_NEAR(player.StateTime(), 0.1f, 1e-4f);

    // A state with nothing after it holds its last frame.
    player.Play("Alarm");
    RunFor(scene, 3.0f);
    EXPECT_EQ(player.CurrentState()->name, "Alarm");
    EXPECT_FLOAT_EQ(player.StateTime(), 0.5f);

    LogCapture log;
    player.Play("Laugh");
    EXPECT_EQ(player.CurrentState()->name, "Alarm");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The animation of \"Face\" has no state \"Laugh\"."));
    EXPECT_TRUE(player.HasState("Blink"));
    EXPECT_EQ(player.States().size(), 3u);
}

}  // namespace
}  // namespace engine
