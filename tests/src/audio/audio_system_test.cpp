#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "engine/app/random.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "support/scoped_assets.h"
#include "ui/button_on_click_audio_behaviour.h"

namespace {

constexpr float kFrame = 0.1f;

AudioSystem::Clip MakeClip(const std::string& name, float length) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

// One player on each layer, as the scene sets them.
class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() : audio(scene.CreateObject("Audio").AddComponent<AudioSystem>()) {
        audio.musicSources.push_back(
            &scene.CreateObject("Music", &audio.GetGameObject()).AddComponent<engine::AudioPlayer>());
        audio.sfxSources.push_back(
            &scene.CreateObject("SFX", &audio.GetGameObject()).AddComponent<engine::AudioPlayer>());
        audio.sfxClips = {MakeClip("Whip", 1.0f), MakeClip("Bite", 1.0f), MakeClip("IceDrop", 1.0f),
                          MakeClip("ColaIntoGlass", 1.0f)};
        audio.musicClips = {MakeClip("Thaw", 1.0f), MakeClip("Frost", 1.0f), MakeClip("Ember", 1.0f)};
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.AdvanceFrame(kFrame);
    }
    static std::string ClipOf(const engine::AudioPlayer* player) {
        return player->Clip() ? player->Clip()->name : std::string();
    }

    engine::Scene scene;
    AudioSystem& audio;
};

TEST_F(AudioSystemTest, EffectsAtOnceTakeMorePlayersAndANewPlayerIsMutedLikeItsLayer) {
    audio.Play("Whip", AudioLayerID::SFX);
    audio.Play("Bite", AudioLayerID::SFX);
    ASSERT_EQ(audio.sfxSources.size(), 2u);
    EXPECT_EQ(ClipOf(audio.sfxSources[0]), "Whip");
    EXPECT_EQ(ClipOf(audio.sfxSources[1]), "Bite");
    EXPECT_TRUE(audio.sfxSources[0]->IsPlaying() && audio.sfxSources[1]->IsPlaying());

    audio.SetSFXActive(false);
    audio.Play("IceDrop", AudioLayerID::SFX);
    ASSERT_EQ(audio.sfxSources.size(), 3u);
    EXPECT_TRUE(audio.sfxSources[2]->IsPlaying());
    EXPECT_TRUE(audio.sfxSources[2]->settings.mute);
    EXPECT_EQ(audio.sfxSources[2]->GetGameObject().Parent(), &audio.GetGameObject());
    EXPECT_TRUE(audio.musicSources[0]->settings.mute == false) << "the other layer is left alone";

    // Once they are over, the first player is free again and the list does not grow.
    Frames(11);
    audio.Play("Bite", AudioLayerID::SFX);
    EXPECT_EQ(audio.sfxSources.size(), 3u);
    EXPECT_EQ(ClipOf(audio.sfxSources[0]), "Bite");
}

TEST_F(AudioSystemTest, AClipIsFoundAmongTheEffectsAndTheMusicWhateverTheLayer) {
    engine::LogCapture log;
    audio.Play("Frost", AudioLayerID::SFX);
    EXPECT_EQ(ClipOf(audio.sfxSources[0]), "Frost");
    EXPECT_FALSE(audio.musicSources[0]->IsPlaying());

    audio.Play("NoSuchSound", AudioLayerID::SFX);
    audio.Play("whip", AudioLayerID::SFX);  // Names are compared exactly.
    EXPECT_EQ(audio.sfxSources.size(), 1u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioSystemTest, PausingAClipFreesItsPlayerWhetherItStillPlaysOrHasEnded) {
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "ended" : "playing");
        audio.Play("ColaIntoGlass", AudioLayerID::SFX);
        if (ended) Frames(11);
        audio.Pause("ColaIntoGlass", AudioLayerID::SFX);
        EXPECT_FALSE(audio.sfxSources[0]->IsPlaying());
        audio.Play("Bite", AudioLayerID::SFX);
        EXPECT_EQ(audio.sfxSources.size(), 1u);
        EXPECT_EQ(ClipOf(audio.sfxSources[0]), "Bite");
        Frames(11);
    }
    // Nothing holds it: nothing happens.
    audio.Pause("IceDrop", AudioLayerID::SFX);
}

TEST_F(AudioSystemTest, TheMusicPlaysEveryClipOnceBeforeAnyRepeatsAndNeverStops) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        audio.StopAllRoutines();
        audio.playedClips.clear();
        engine::AudioPlayer& player = *audio.musicSources[0];
        player.Stop();
        std::vector<std::string> heard;
        std::uint64_t plays = player.PlayCount();
        audio.PlayRandomMusicClip();
        for (int frame = 0; frame < 200 && heard.size() < 9; ++frame) {
            if (player.PlayCount() != plays) {
                plays = player.PlayCount();
                heard.push_back(ClipOf(&player));
            }
            Frames(1);
        }
        ASSERT_EQ(heard.size(), 9u) << "a new clip follows each one that ends";
        for (std::size_t round = 0; round < 9; round += 3) {
            const auto first = heard.begin() + static_cast<std::ptrdiff_t>(round);
            const std::set<std::string> names(first, first + 3);
            EXPECT_EQ(names.size(), 3u) << "round " << round / 3;
        }
        EXPECT_EQ(audio.musicSources.size(), 1u);
    }
}

TEST_F(AudioSystemTest, MusicStartsOnlyWhenNoneIsPlaying) {
    audio.Init(PlayerSettingsData{.language = "English", .musicIsActive = false, .sfxAreActive = true});
    EXPECT_FALSE(audio.musicSources[0]->IsPlaying());
    EXPECT_TRUE(audio.musicSources[0]->settings.mute);

    audio.SetMusicActive(true);
    audio.PlayRandomMusicClip();
    EXPECT_TRUE(audio.musicSources[0]->IsPlaying());
    const std::uint64_t plays = audio.musicSources[0]->PlayCount();
    audio.PlayRandomMusicClip();
    EXPECT_EQ(audio.musicSources[0]->PlayCount(), plays);
    EXPECT_EQ(audio.musicSources.size(), 1u);

    // Switched off, it goes on silently.
    audio.SetMusicActive(false);
    Frames(5);
    EXPECT_TRUE(audio.musicSources[0]->IsPlaying());
    EXPECT_TRUE(audio.musicSources[0]->settings.mute);
}

TEST_F(AudioSystemTest, AButtonWithASoundPlaysItAtEveryClick) {
    engine::GameObject& object = scene.CreateObject("Close");
    object.SetActive(false);
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<ButtonOnClickAudioBehaviour>().audioClip = MakeClip("Bite", 0.1f);
    object.SetActive(true);
    button.Click();
    EXPECT_EQ(ClipOf(audio.sfxSources[0]), "Bite");
    EXPECT_TRUE(audio.sfxSources[0]->IsPlaying());
}

TEST(AudioSystemLoadingTest, EffectsMissingFromTheAssetsAreLoggedByName) {
    const ScopedAssets assets;
    // The smallest WAV file: a header and no sound.
    const std::string wav(
        "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0data\0\0\0\0", 44);
    assets.Write("Sounds/Music/Thaw.wav", wav);
    for (std::string_view name : AudioSystem::SoundEffectNames())
        if (name != "Whip" && name != "Bite") assets.Write("Sounds/SFX/" + std::string(name) + ".wav", wav);
    engine::Scene scene;
    auto& audio = scene.CreateObject("Audio").AddComponent<AudioSystem>();
    engine::LogCapture log;
    audio.LoadClips("Sounds");
    EXPECT_EQ(audio.musicClips.size(), 1u);
    EXPECT_EQ(audio.sfxClips.size(), AudioSystem::SoundEffectNames().size() - 2);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"The sound \"Whip\" is missing from Sounds/SFX.",
                                        "The sound \"Bite\" is missing from Sounds/SFX."}));
}

TEST(ShippedSoundsTest, EveryEffectTheGamePlaysAndSomeMusicAreThere) {
    engine::Scene scene;
    auto& audio = scene.CreateObject("Audio").AddComponent<AudioSystem>();
    engine::LogCapture log;
    audio.LoadClips("Sounds");
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_GE(audio.musicClips.size(), 2u);
    for (const auto& clip : audio.musicClips) EXPECT_GE(clip->length, 5.0f) << clip->name;
}

// A sound cut off while it is still loud clicks as it stops; every shipped one has died away by its end.
// And the music is long enough that a player hears minutes of it before a piece comes back.
TEST(ShippedSoundsTest, EveryClipDiesAwayBeforeItEndsAndTheMusicRunsForMinutes) {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips = engine::LoadClips("Sounds/SFX");
    const auto musicClips = engine::LoadClips("Sounds/Music");
    clips.insert(clips.end(), musicClips.begin(), musicClips.end());
    ASSERT_FALSE(clips.empty());
    for (const auto& clip : clips) {
        // The loudest sample of the last 5 ms, in decibels below full scale.
        const std::size_t lastFrames =
            static_cast<std::size_t>(clip->frequency / 200) * static_cast<std::size_t>(clip->channels);
        ASSERT_GT(clip->samples.size(), lastFrames) << clip->name;
        float peak = 0.0f;
        for (auto it = clip->samples.end() - static_cast<std::ptrdiff_t>(lastFrames);
             it != clip->samples.end(); ++it)
            peak = std::max(peak, std::abs(*it));
        EXPECT_LT(20.0f * std::log10(std::max(peak, 1e-6f)), -50.0f) << clip->name;
    }
    float music = 0.0f;
    for (const auto& clip : musicClips) music += clip->length;
    EXPECT_GT(music, 180.0f);
}

// Music is known by name and length at once and decoded over the frames after loading; a piece played
// before its turn is decoded when it is played. Each piece is the fixture: a quarter of a second of A.
TEST(MusicDecodingTest, APieceIsWholeWhenPlayedAndTheRestAreDecodedOverTheNextFrames) {
    const ScopedAssets assets;
    std::ifstream fixture(std::string(THAW_TEST_DATA_DIR) + "/sounds/tone-440hz-quarter-second.ogg",
                          std::ios::binary);
    const std::string ogg{std::istreambuf_iterator<char>(fixture), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(ogg.empty());
    for (const char* name : {"Ember", "Frost", "Meltwater"})
        assets.Write(std::string("Sounds/Music/") + name + ".ogg", ogg);
    assets.Write("Sounds/Music/Broken.ogg", "not a sound");
    engine::Scene scene;
    auto& audio = scene.CreateObject("Audio").AddComponent<AudioSystem>();
    audio.musicSources = {&scene.CreateObject("Music").AddComponent<engine::AudioPlayer>()};
    engine::LogCapture log;
    audio.LoadClips("Sounds");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The sound " +
                                 (engine::Assets::Root() / "Sounds" / "Music" / "Broken.ogg").string() +
                                 " is not an Ogg Vorbis file that can be read."));
    ASSERT_EQ(audio.musicClips.size(), 3u);
    for (const auto& clip : audio.musicClips) {
        EXPECT_NEAR(clip->length, 0.25f, 0.001f) << clip->name;
        EXPECT_TRUE(clip->samples.empty()) << clip->name << " is decoded before its turn";
    }

    audio.Play("Frost", AudioLayerID::Music);
    ASSERT_TRUE(audio.musicSources[0]->Clip());
    EXPECT_EQ(audio.musicSources[0]->Clip()->samples.size(), 2000u) << "a piece played is played whole";
    EXPECT_EQ(audio.musicClips[1], audio.musicSources[0]->Clip()) << "and kept whole";

    scene.AdvanceFrame(1.0f / 60.0f);
    scene.AdvanceFrame(1.0f / 60.0f);
    for (const auto& clip : audio.musicClips) EXPECT_EQ(clip->samples.size(), 2000u) << clip->name;
}

}  // namespace
