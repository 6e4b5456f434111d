#pragma once

#include <cstdint>
#include <memory>

#include "engine/frontend/audio_mixer.h"
#include "engine/frontend/player_voices.h"

namespace engine {
class Scene;
}

namespace engine::frontend {

struct AudioOutputSettings {
    int frequency = 44100;
    int channels = 2;
    // Frames per device buffer: 512 at 44.1 kHz is about 12 ms, so a tap's sound follows the tap.
    int bufferFrames = 512;
};

// The sound card: plays every audio player of the scene as its state says, mixed on the device's own
// thread.
class AudioOutput {
public:
    // None when no audio device opens (no sound card, no sound server); that is logged once, and the game
    // runs silent.
    static std::unique_ptr<AudioOutput> Open(const AudioOutputSettings& settings = {});
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Once a frame, after the frame has run: starts, restarts, pauses, stops and sets the level of the
    // voices of the scene's players.
    void Sync(const engine::Scene& scene);
    // Silences everything at once, without stopping anything (the player's --mute).
    void SetMuted(bool muted);

private:
    explicit AudioOutput(const AudioOutputSettings& settings);
    static void Fill(void* output, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    AudioMixer mixer_;
    PlayerVoices voices_;
};

}  // namespace engine::frontend
