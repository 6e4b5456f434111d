#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::frontend {

// How one voice sounds at the moment.
struct VoiceSettings {
    float gain = 1.0f;  // 0…1; 0 keeps the voice going, silently.
    bool loop = false;
};

// Mixes the clips that are sounding into interleaved float frames at the output's rate and channel count:
// each voice is resampled from its clip's rate, spread or folded onto the output's channels, scaled by its
// gain and the master gain, and summed. Changes of gain, a pause and a stop glide over a few milliseconds
// so that nothing clicks. The sum goes through a limiter: below kLimiterThreshold it passes untouched;
// louder moments (effects that start together) are turned down at once and let back up over
// kLimiterRelease, bending softly towards kLimiterCeiling, which no output sample goes beyond, so
// coinciding sounds never clip. Plain state, no device: the audio output calls Mix from its device's thread
// while holding the device's lock, and everything else with that lock held too.
class AudioMixer {
public:
    using VoiceId = std::uint64_t;

    // -3 dB: quieter mixes are left exactly as they are.
    static constexpr float kLimiterThreshold = 0.708f;
    // -1 dB of headroom below full scale, for the output's own conversion and the speaker.
    static constexpr float kLimiterCeiling = 0.891f;
    static constexpr double kLimiterRelease = 0.08;  // Seconds to come most of the way back up.

    AudioMixer(int frequency, int channels);

    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }

    // Starts `clip` on voice `id` `startSeconds` into it; a voice already sounding under that id fades out
    // on its own. A clip without samples sounds like nothing and makes no voice.
    void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, double startSeconds,
               VoiceSettings settings);
    void Set(VoiceId id, VoiceSettings settings);
    // A paused voice keeps its place and goes on from there.
    void SetPaused(VoiceId id, bool paused);
    // Fades the voice out and lets it go.
    void Stop(VoiceId id);
    void SetMasterGain(float gain);

    // The voice is still to be heard or paused (a clip that does not loop ends by itself).
    bool Has(VoiceId id) const;
    // Every voice that still takes mixing, those fading out included.
    std::size_t VoiceCount() const { return voices_.size(); }

    // Fills `frames` (interleaved, Channels() samples a frame) with the next stretch of sound.
    void Mix(std::span<float> frames);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // In the clip's frames.
        double step = 1.0;      // Clip frames per output frame.
        bool loop = false;
        bool paused = false;
        bool stopping = false;  // Fades out, then goes.
        bool done = false;      // Over: let go after this stretch.
        float gain = 1.0f;      // Where the glide stands.
        float target = 1.0f;    // Where it is heading.
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Adds one output frame of `voice` to `out`; false once the voice is done.
    bool MixFrame(Voice& voice, float master, float* out) const;
    float Sample(const Voice& voice, std::size_t frame, int channel) const;
    // Scales one summed output frame below the ceiling.
    void Limit(float* out);

    int frequency_;
    int channels_;
    float glideStep_;  // Gain change per output frame.
    float master_ = 1.0f;
    float masterTarget_ = 1.0f;
    float limiterGain_ = 1.0f;
    float limiterRecovery_;  // Share of the way back to unity gain per output frame.
    std::vector<Voice> voices_;
};

}  // namespace engine::frontend
