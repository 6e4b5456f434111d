#include "engine/frontend/player_voices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine::frontend {
namespace {

// The mixer runs at the game's frame rate times ten: one frame of 0.1 s is 100 output frames, and the
// clip, at the same rate, tells by its samples where it is (frame i holds i / 1000).
class PlayerVoicesTest : public testing::Test {
protected:
    PlayerVoicesTest() {
        std::vector<float> samples;
        samples.reserve(1000);
        for (int i = 0; i < 1000; ++i) samples.push_back(static_cast<float>(i) / 1000.0f);
        auto clip = std::make_shared<AudioClip>();
        clip->name = "MotorMachine";
        clip->frequency = 1000;
        clip->length = 1.0f;
        clip->samples = std::move(samples);
        ramp = clip;
        player = &scene.CreateObject("Speaker").AddComponent<AudioPlayer>();
        player->SetClip(ramp);
    }

    // As in the game: what the test did stands for the frame just run; the sync follows it, and the
    // device plays while the next frame runs. The last sample heard in that frame.
    float Frame() {
        voices.Sync(scene, mixer);
        std::vector<float> out(100);
        mixer.Mix(out);
        scene.AdvanceFrame(0.1f);
        return out.back();
    }

    Scene scene;
    AudioMixer mixer{1000, 1};
    PlayerVoices voices;
    std::shared_ptr<const AudioClip> ramp;
    AudioPlayer* player = nullptr;
};

TEST_F(PlayerVoicesTest, APlayerIsHeardWhileItPlaysAndStartsOverWhenPlayedAgain) {
    EXPECT_FLOAT_EQ(Frame(), 0.0f);
    player->Play();
    EXPECT_NEAR(Frame(), 0.099f, 1e-6f);
    EXPECT_NEAR(Frame(), 0.199f, 1e-6f);
    // Played again while it plays: the clip starts over.
    player->Play();
    EXPECT_NEAR(Frame(), 0.099f, 1e-6f);
    player->Stop();
    EXPECT_FLOAT_EQ(Frame(), 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    player->Play();
    EXPECT_NEAR(Frame(), 0.099f, 1e-6f);
}

TEST_F(PlayerVoicesTest, PauseHoldsAndUnpauseGoesOnFromThere) {
    player->Play();
    Frame();
    Frame();
    player->Pause();
    EXPECT_FLOAT_EQ(Frame(), 0.0f);
    EXPECT_FLOAT_EQ(Frame(), 0.0f);
    player->UnPause();
    // It had played 0.2 s and a glide's worth while fading out; it picks up there.
    const float heard = Frame();
    EXPECT_GT(heard, 0.29f);
    EXPECT_LT(heard, 0.31f);
}

TEST_F(PlayerVoicesTest, VolumeLoopAndMuteFollowTheSettings) {
    player->settings.loop = true;
    player->settings.volume = 0.5f;
    player->Play();
    EXPECT_NEAR(Frame(), 0.0495f, 1e-6f);
    player->settings.volume = 1.0f;
    player->settings.mute = true;
    EXPECT_FLOAT_EQ(Frame(), 0.0f);
    for (int i = 0; i < 8; ++i) Frame();
    player->settings.mute = false;
    // Muted, it went on; looping, it has come round to its start again.
    EXPECT_NEAR(Frame(), 0.099f, 1e-6f);
}

TEST_F(PlayerVoicesTest, AClipTheGameHasRunOutIsNotHeardLate) {
    player->Play();
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    // Nothing restarts it but a new play.
    EXPECT_FLOAT_EQ(Frame(), 0.0f);
}

TEST_F(PlayerVoicesTest, PlayersSwitchedOffOrFoundLateAreHeardAsTheyStand) {
    player->Play();
    Frame();
    player->GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Frame(), 0.0f);

    // A player that was already playing when the sound was first synced is heard from where it is.
    auto& late = scene.CreateObject("Music").AddComponent<AudioPlayer>();
    late.SetClip(ramp);
    late.Play();
    for (int i = 0; i < 3; ++i) scene.AdvanceFrame(0.1f);
    EXPECT_NEAR(Frame(), 0.399f, 1e-3f);
    // Two players at once add up.
    player->GetGameObject().SetActive(true);
    player->Play();
    EXPECT_NEAR(Frame(), 0.499f + 0.099f, 1e-3f);
}

}  // namespace
}  // namespace engine::frontend
