#include "engine/frontend/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/assets.h"

namespace engine::frontend {
namespace {

std::shared_ptr<const AudioClip> Clip(int frequency, int channels, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Tone";
    clip->frequency = frequency;
    clip->channels = channels;
    clip->length = static_cast<float>(samples.size()) / static_cast<float>(channels * frequency);
    clip->samples = std::move(samples);
    return clip;
}

// A clip whose every sample tells where in the clip it is: frame i holds i / 1000.
std::shared_ptr<const AudioClip> Ramp(int frequency, int frames) {
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) samples.push_back(static_cast<float>(i) / 1000.0f);
    return Clip(frequency, 1, samples);
}

std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames * mixer.Channels()), 99.0f);
    mixer.Mix(out);
    return out;
}

struct LayoutCase {
    const char* what;
    int clipFrequency;
    int clipChannels;
    std::vector<float> samples;
    int outputChannels;
    std::vector<float> expected;  // The first frames out, interleaved.
};

void PrintTo(const LayoutCase& layout, std::ostream* out) { *out << layout.what; }

class AudioMixerLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(AudioMixerLayoutTest, ResamplesAndMapsChannels) {
    const LayoutCase& layout = GetParam();
    AudioMixer mixer(1000, layout.outputChannels);
    mixer.Start(1, Clip(layout.clipFrequency, layout.clipChannels, layout.samples), 0.0, {});
    const std::vector<float> out =
        MixFrames(mixer, static_cast<int>(layout.expected.size()) / layout.outputChannels);
    ASSERT_EQ(out.size(), layout.expected.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], layout.expected[i], 1e-5f) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AudioMixerLayoutTest,
    testing::Values(
        LayoutCase{"MonoToStereo", 1000, 1, {0.1f, 0.2f}, 2, {0.1f, 0.1f, 0.2f, 0.2f}},
        LayoutCase{"StereoKeepsItsSides", 1000, 2, {0.1f, -0.1f, 0.3f, -0.3f}, 2, {0.1f, -0.1f, 0.3f, -0.3f}},
        LayoutCase{"StereoFoldsToMono", 1000, 2, {0.2f, 0.4f, -0.2f, 0.0f}, 1, {0.3f, -0.1f}},
        // Half the output's rate: every other frame lies halfway between two of the clip's.
        LayoutCase{"SlowerClipIsStretched", 500, 1, {0.0f, 0.3f, 0.6f}, 1, {0.0f, 0.15f, 0.3f, 0.45f, 0.6f}},
        LayoutCase{
            "FasterClipIsSqueezed", 2000, 1, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 1, {0.0f, 0.2f, 0.4f}},
        // Past its end a clip adds nothing; a sum beyond full scale is held just under the ceiling.
        LayoutCase{"EndsInSilence", 1000, 1, {0.5f}, 1, {0.5f, 0.0f, 0.0f}},
        LayoutCase{"LoudSumIsHeldUnderTheCeiling",
                   1000,
                   1,
                   {3.0f, -3.0f},
                   1,
                   {AudioMixer::kLimiterCeiling, -AudioMixer::kLimiterCeiling}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.what; });

TEST(AudioMixerTest, VoicesAddUpAndEndByThemselves) {
    AudioMixer mixer(1000, 1);
    mixer.Start(1, Clip(1000, 1, {0.25f, 0.25f}), 0.0, {});
    mixer.Start(2, Clip(1000, 1, {0.5f, 0.5f, 0.5f}), 0.0, {0.5f, false});
    EXPECT_TRUE(mixer.Has(1));
    const std::vector<float> out = MixFrames(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.25f);
    EXPECT_FLOAT_EQ(out[3], 0.0f);
    EXPECT_FALSE(mixer.Has(1));
    EXPECT_FALSE(mixer.Has(2));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixerTest, StartsPartWayAndLoopsRoundTheEnd) {
    AudioMixer mixer(1000, 1);
    mixer.Start(1, Ramp(1000, 100), 0.098, {1.0f, true});
    const std::vector<float> out = MixFrames(mixer, 10);
    // Joined in the middle, it fades in over 5 ms; then it is where the clip is.
    EXPECT_LT(out[0], 0.098f);
    EXPECT_NEAR(out[7], 0.005f, 1e-5f);  // 98, 99, then 0, 1, … 5.
    EXPECT_TRUE(mixer.Has(1));

    // Started past its end, a clip that does not loop makes no voice; an empty clip neither.
    mixer.Start(2, Ramp(1000, 100), 0.2, {});
    mixer.Start(3, Clip(1000, 1, {}), 0.0, {});
    EXPECT_FALSE(mixer.Has(2));
    EXPECT_FALSE(mixer.Has(3));
}

TEST(AudioMixerTest, PauseHoldsThePlaceAndStopLetsGoWithoutAClick) {
    AudioMixer mixer(1000, 1);
    mixer.Start(1, Clip(1000, 1, std::vector<float>(1000, 0.5f)), 0.0, {});
    MixFrames(mixer, 10);
    mixer.SetPaused(1, true);
    std::vector<float> out = MixFrames(mixer, 20);
    // It glides down rather than dropping at once, then holds silent.
    EXPECT_GT(out[0], 0.3f);
    EXPECT_LT(out[3], out[0]);
    EXPECT_FLOAT_EQ(out[19], 0.0f);
    EXPECT_TRUE(mixer.Has(1));

    mixer.SetPaused(1, false);
    out = MixFrames(mixer, 20);
    EXPECT_FLOAT_EQ(out[19], 0.5f);

    mixer.Stop(1);
    EXPECT_FALSE(mixer.Has(1));
    out = MixFrames(mixer, 20);
    EXPECT_GT(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[19], 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixerTest, ARestartFadesTheOldSoundWhileTheNewOneBegins) {
    AudioMixer mixer(1000, 1);
    mixer.Start(1, Ramp(1000, 1000), 0.0, {});
    MixFrames(mixer, 500);
    mixer.Start(1, Ramp(1000, 1000), 0.0, {});
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    const std::vector<float> out = MixFrames(mixer, 20);
    EXPECT_GT(out[0], 0.4f);              // The old one, still on its way out.
    EXPECT_NEAR(out[10], 0.010f, 1e-5f);  // Only the new one, ten frames in.
    EXPECT_EQ(mixer.VoiceCount(), 1u);
}

TEST(AudioMixerTest, GainAndMasterGainScaleButMutedVoicesGoOn) {
    AudioMixer mixer(1000, 1);
    mixer.Start(1, Ramp(1000, 1000), 0.0, {0.5f, false});
    EXPECT_NEAR(MixFrames(mixer, 10)[9], 0.0045f, 1e-6f);

    mixer.Set(1, {0.0f, false});
    MixFrames(mixer, 90);
    mixer.Set(1, {1.0f, false});
    // Silent for a while, it has gone on all the same: a hundred frames in, at full gain.
    EXPECT_NEAR(MixFrames(mixer, 10)[9], 0.109f, 1e-6f);

    mixer.SetMasterGain(0.0f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 10)[9], 0.0f);
    mixer.SetMasterGain(1.0f);
    EXPECT_NEAR(MixFrames(mixer, 10)[9], 0.129f, 1e-6f);
}

float Peak(const std::vector<float>& frames) {
    float peak = 0.0f;
    for (const float sample : frames) peak = std::max(peak, std::abs(sample));
    return peak;
}

TEST(AudioMixerLimiterTest, TurnsALoudStretchDownAtOnceAndComesBackUpToUnity) {
    AudioMixer mixer(1000, 1);
    // Four voices at 0.6 make 2.4, far beyond full scale, for a tenth of a second; then one quiet voice.
    for (AudioMixer::VoiceId id = 1; id <= 4; ++id)
        mixer.Start(id, Clip(1000, 1, std::vector<float>(100, 0.6f)), 0.0, {});
    mixer.Start(5, Clip(1000, 1, std::vector<float>(2000, 0.1f)), 0.0, {});
    const std::vector<float> loud = MixFrames(mixer, 100);
    EXPECT_LE(Peak(loud), AudioMixer::kLimiterCeiling);
    EXPECT_GT(loud.front(), AudioMixer::kLimiterThreshold);  // Turned down, not silenced.
    const std::vector<float> after = MixFrames(mixer, 1000);
    EXPECT_LT(after.front(), 0.1f);       // Still on its way back up…
    EXPECT_GT(after[20], after.front());  // …rising…
    EXPECT_FLOAT_EQ(after.back(), 0.1f);  // …and back to unity, untouched.
}

// The loudest moments of the game: every effect at once, over the music at its player's volume, with
// the stereo clips as they ship. A mix that reached full scale would clip on the device.
TEST(AudioMixerLimiterTest, EveryEffectOfTheGameAtOnceOverTheMusicStaysUnderFullScale) {
    const auto effects = LoadClips(engine::Assets::Root() / "Sounds" / "SFX");
    const auto music = LoadClips(engine::Assets::Root() / "Sounds" / "Music");
    ASSERT_GE(effects.size(), 10u);
    ASSERT_FALSE(music.empty());
    AudioMixer mixer(48000, 2);
    AudioMixer::VoiceId id = 1;
    for (const auto& clip : effects) mixer.Start(id++, clip, 0.0, {});
    mixer.Start(id, music.front(), 0.0, {0.6f, true});
    float peak = 0.0f;
    for (int block = 0; block < 48; ++block) peak = std::max(peak, Peak(MixFrames(mixer, 1000)));
    EXPECT_LE(peak, AudioMixer::kLimiterCeiling);
    // The mix must have been loud enough to reach the limiter, or the test shows nothing.
    EXPECT_GT(peak, AudioMixer::kLimiterThreshold);
}

}  // namespace
}  // namespace engine::frontend
