#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
// thread. In a browser (no threads), mixed on the main thread once a frame into a short queue of OpenAL
// buffers over Web Audio.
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
#ifdef __EMSCRIPTEN__
    // Mixes into every buffer the source has played, and starts it again if it ran dry.
    void TopUp();

    int bufferFrames_ = 0;
    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned source_ = 0;
    std::vector<unsigned> buffers_;
    std::vector<float> mixed_;
    std::vector<std::int16_t> samples_;
#else
    static void Fill(void* output, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
#endif
    AudioMixer mixer_;
    PlayerVoices voices_;
};

}  // namespace engine::frontend
