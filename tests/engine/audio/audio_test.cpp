#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/deferred_clips.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/scoped_assets.h"

namespace engine {
namespace {

void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A WAV file of 16-bit samples, with a chunk the reader must step over before the sound.
std::vector<unsigned char> Wav16(int frequency, int channels, const std::vector<std::int16_t>& samples) {
    std::vector<unsigned char> out{'R', 'I', 'F', 'F'};
    Put32(out, 0);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(frequency));
    Put32(out, static_cast<std::uint32_t>(frequency * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'L', 'I', 'S', 'T'});
    Put32(out, 3);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // Odd size, padded.
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, static_cast<std::uint32_t>(samples.size() * 2));
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::vector<unsigned char> ReadFixture(const std::string& name) {
    std::ifstream file(std::string(THAW_TEST_DATA_DIR) + "/sounds/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(WavClipTest, ReadsLengthAndSamples) {
    const auto clip = ReadWavClip("Bite", Wav16(4, 2, {0, 16384, -32768, 32767, 8192, 0, 0, 0}));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Bite");
    EXPECT_EQ(clip->channels, 2);
    EXPECT_FLOAT_EQ(clip->length, 1.0f);  // Four frames at four frames a second.
    ASSERT_EQ(clip->samples.size(), 8u);
    EXPECT_FLOAT_EQ(clip->samples[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples[2], -1.0f);
}

TEST(WavClipTest, RefusesWhatIsNotAWavFile) {
    EXPECT_FALSE(ReadWavClip("x", {}));
    EXPECT_FALSE(ReadWavClip("x", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}));
    auto noData = Wav16(4, 1, {1, 2});
    noData.resize(noData.size() - 12);  // Cut inside the header of the sound.
    EXPECT_FALSE(ReadWavClip("x", noData));
    // A sound cut short keeps the frames it has.
    auto cut = Wav16(4, 1, {1, 2, 3, 4});
    cut.resize(cut.size() - 3);
    const auto clip = ReadWavClip("x", cut);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples.size(), 2u);
}

TEST(AudioClipsTest, LoadsEveryClipOfAFolderInNameOrder) {
    ScopedAssets assets;
    for (const char* name : {"Whip", "Bite", "IceDrop"}) {
        const auto bytes = Wav16(8000, 1, std::vector<std::int16_t>(800, 0));
        assets.Write(std::string("Sounds/") + name + ".wav", std::string(bytes.begin(), bytes.end()));
    }
    const auto ogg = ReadFixture("tone-440hz-quarter-second.ogg");
    assets.Write("Sounds/Frost.ogg", std::string(ogg.begin(), ogg.end()));
    assets.Write("Sounds/Broken.wav", "not a sound");
    assets.Write("Sounds/Cracked.ogg", "not a sound");
    assets.Write("Sounds/notes.txt", "not a sound either");
    LogCapture log;

    const auto clips = LoadClips("Sounds");
    std::vector<std::string> names(clips.size());
    std::transform(clips.begin(), clips.end(), names.begin(), [](const auto& clip) { return clip->name; });
    EXPECT_EQ(names, (std::vector<std::string>{"Bite", "Frost", "IceDrop", "Whip"}));
    EXPECT_FLOAT_EQ(clips[0]->length, 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The sound " +
                                                  (Assets::Root() / "Sounds" / "Broken.wav").string() +
                                                  " is not a WAV file that can be read."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The sound " +
                                                  (Assets::Root() / "Sounds" / "Cracked.ogg").string() +
                                                  " is not an Ogg Vorbis file that can be read."));
    EXPECT_TRUE(LoadClips("Missing").empty());
}

// The fixture: a quarter of a second of A (440 Hz) at half of full scale, 8000 Hz mono, made with
// sox and oggenc.
TEST(OggClipTest, DecodesTheSoundItsEncoderWasGiven) {
    const auto bytes = ReadFixture("tone-440hz-quarter-second.ogg");
    ASSERT_FALSE(bytes.empty());
    const auto clip = ReadOggClip("IceDrop", bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "IceDrop");
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_NEAR(clip->length, 0.25f, 0.001f);
    EXPECT_EQ(clip->samples.size(), 2000u);
    // Its loudness and its pitch: about half of full scale, and 110 rises through zero in 0.25 s.
    float peak = 0.0f;
    int rises = 0;
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        peak = std::max(peak, std::abs(clip->samples[i]));
        if (i > 0 && clip->samples[i - 1] < 0.0f && clip->samples[i] >= 0.0f) ++rises;
    }
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    EXPECT_NEAR(rises, 110, 2);
}

TEST(OggClipTest, RefusesWhatIsNotAnOggVorbisFileAndSurvivesOneCutShort) {
    const auto bytes = ReadFixture("tone-440hz-quarter-second.ogg");
    ASSERT_GT(bytes.size(), 200u);
    const std::vector<unsigned char> wav = Wav16(4, 1, {1, 2, 3, 4});
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } refused[] = {
        {"nothing", {}},
        {"a WAV file", wav},
        {"the headers only", std::vector<unsigned char>(bytes.begin(), bytes.begin() + 100)},
    };
    for (const auto& c : refused) EXPECT_FALSE(ReadOggClip("x", c.bytes)) << c.what;
    // Cut inside the sound: what can be decoded of it, never more than the whole.
    const auto cut = ReadOggClip("x", std::vector<unsigned char>(bytes.begin(), bytes.end() - 700));
    if (cut) {
        EXPECT_LT(cut->samples.size(), 2000u);
    }
    // Bytes changed inside the sound are read as far as they go, or refused; never a crash.
    std::vector<unsigned char> scrambled = bytes;
    for (std::size_t i = bytes.size() / 2; i < bytes.size(); i += 7) scrambled[i] ^= 0x5A;
    const auto read = ReadOggClip("x", scrambled);
    if (read) {
        EXPECT_LE(read->samples.size(), 2000u);
    }
}

TEST(DeferredClipsTest, DecodesASliceAtATimeAndWholeWhenAskedBeforeItsTurn) {
    ScopedAssets assets;
    const auto ogg = ReadFixture("tone-440hz-quarter-second.ogg");
    for (const char* name : {"Ember", "Frost"})
        assets.Write(std::string("Music/") + name + ".ogg", std::string(ogg.begin(), ogg.end()));
    assets.Write("Music/Thaw.wav", [] {
        const auto wav = Wav16(8000, 1, std::vector<std::int16_t>(80, 100));
        return std::string(wav.begin(), wav.end());
    }());
    DeferredClips clips = DeferredClips::Open("Music");
    ASSERT_EQ(clips.Clips().size(), 3u);
    const auto ember = clips.Clips()[0];
    const auto frost = clips.Clips()[1];
    EXPECT_TRUE(ember->samples.empty());
    EXPECT_EQ(clips.Clips()[2]->samples.size(), 80u) << "a WAV file is read whole at once";

    // 2000 frames each: three slices of 700 leave Ember whole and Frost begun.
    EXPECT_TRUE(clips.DecodeSome(700));
    EXPECT_TRUE(clips.DecodeSome(700));
    EXPECT_EQ(clips.Latest(ember), ember) << "a clip half decoded still stands as its header";
    EXPECT_TRUE(clips.DecodeSome(700));
    EXPECT_EQ(clips.Latest(ember)->samples.size(), 2000u);
    EXPECT_EQ(clips.Latest(frost), frost);
    // Asked for before its turn, Frost is decoded to its end at once, and nothing is left.
    const auto whole = clips.Whole(frost);
    EXPECT_EQ(whole->samples.size(), 2000u);
    EXPECT_EQ(clips.Latest(frost), whole);
    EXPECT_EQ(clips.Whole(whole), whole);
    EXPECT_FALSE(clips.DecodeSome(700));
    // The slices put together are the sound decoded in one go.
    EXPECT_EQ(clips.Latest(ember)->samples, ReadOggClip("Ember", ogg)->samples);
}

class AudioPlayerTest : public ::testing::Test {
protected:
    AudioPlayerTest() {
        player = &scene.CreateObject("Speaker").AddComponent<AudioPlayer>();
        auto clip = std::make_shared<AudioClip>();
        clip->name = "ColaIntoGlass";
        clip->length = 1.0f;
        player->SetClip(clip);
    }
    void RunFor(float seconds) {
        for (int i = 0; i < std::lround(seconds * 10.0f); ++i) scene.AdvanceFrame(0.1f);
    }

    Scene scene;
    AudioPlayer* player = nullptr;
};

TEST_F(AudioPlayerTest, AClipEndsWhenItsLengthHasPassedInGameTime) {
    player->Play();
    RunFor(0.5f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->PlaybackTime(), 0.5f, 1e-4f);
    RunFor(0.6f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->State(), PlaybackState::Stopped);

    // Play starts it over from the beginning.
    player->Play();
    RunFor(0.3f);
    player->Play();
    RunFor(0.8f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->PlayCount(), 3u);
}

TEST_F(AudioPlayerTest, APauseHoldsThePlaceAndUnpauseGoesOn) {
    player->Play();
    RunFor(0.4f);
    player->Pause();
    RunFor(5.0f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->State(), PlaybackState::Paused);
    EXPECT_NEAR(player->PlaybackTime(), 0.4f, 1e-4f);
    player->UnPause();
    RunFor(0.5f);
    EXPECT_TRUE(player->IsPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AudioPlayerTest, LoopingPlaysOnAndMutingKeepsItPlaying) {
    player->settings.loop = true;
    player->settings.mute = true;
    player->Play();
    RunFor(2.5f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->PlaybackTime(), 0.5f, 1e-3f);
}

TEST_F(AudioPlayerTest, SwitchingTheObjectOffStopsIt) {
    player->Play();
    player->GetGameObject().SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    LogCapture log;
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "The sound \"ColaIntoGlass\" cannot play on \"Speaker\": the object is inactive."));
}

}  // namespace
}  // namespace engine
