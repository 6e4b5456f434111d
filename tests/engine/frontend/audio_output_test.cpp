#include "engine/frontend/audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_player.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine::frontend {
namespace {

// Chooses SDL's audio driver for one test.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* value = std::getenv("SDL_AUDIODRIVER")) saved_ = value;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (saved_)
            ::setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

private:
    std::optional<std::string> saved_;
};

TEST(AudioOutputTest, WithoutADeviceTheGameGoesSilentAndSaysSoOnce) {
    ScopedAudioDriver driver("no-such-driver");
    LogCapture log;
    EXPECT_EQ(AudioOutput::Open(), nullptr);
    EXPECT_EQ(AudioOutput::Open(), nullptr);
    const auto lines = log.Messages(LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("No audio device could be opened"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("without sound"), std::string::npos) << lines[0];
}

// SDL's dummy driver is a device that takes the sound and plays it nowhere: the device's thread mixes
// while the game syncs, mutes and restarts, all of it under the sanitizers.
TEST(AudioOutputTest, PlaysTheScenesPlayersOnADevice) {
    ScopedAudioDriver driver("dummy");
    auto output = AudioOutput::Open();
    ASSERT_NE(output, nullptr);

    auto clip = std::make_shared<AudioClip>();
    clip->name = "IceDrop";
    clip->frequency = 22050;
    clip->length = 0.5f;
    clip->samples.assign(11025, 0.25f);
    Scene scene;
    auto& player = scene.CreateObject("Speaker").AddComponent<AudioPlayer>();
    player.SetClip(clip);
    player.Play();
    for (int frame = 0; frame < 20; ++frame) {
        output->Sync(scene);
        if (frame == 5) output->SetMuted(true);
        if (frame == 10) player.Play();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        scene.AdvanceFrame(1.0f / 60.0f);
    }
    player.GetGameObject().SetActive(false);
    output->Sync(scene);
}

}  // namespace
}  // namespace engine::frontend
