#include "engine/frontend/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::frontend {
namespace {

// Long enough to take the click out of a cut, short enough that a stop still sounds like one.
constexpr double kGlideSeconds = 0.005;

std::size_t FramesOf(const AudioClip& clip) {
    return clip.channels > 0 ? clip.samples.size() / static_cast<std::size_t>(clip.channels) : 0;
}

// The level a frame's peak is brought to: itself up to the threshold, then a soft bend that comes ever
// closer to the ceiling without going past it.
float LimitedPeak(float peak) {
    constexpr float threshold = AudioMixer::kLimiterThreshold;
    constexpr float room = AudioMixer::kLimiterCeiling - threshold;
    if (peak <= threshold) return peak;
    return threshold + room * std::tanh((peak - threshold) / room);
}

float Glide(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

}  // namespace

AudioMixer::AudioMixer(int frequency, int channels)
    : frequency_(std::max(frequency, 1)),
      channels_(std::max(channels, 1)),
      glideStep_(static_cast<float>(1.0 / std::max(1.0, kGlideSeconds * frequency_))),
      limiterRecovery_(static_cast<float>(1.0 - std::exp(-1.0 / (kLimiterRelease * frequency_)))) {}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (Voice& voice : voices_)
        if (voice.id == id && !voice.stopping) return &voice;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const Voice& voice : voices_)
        if (voice.id == id && !voice.stopping) return &voice;
    return nullptr;
}

void AudioMixer::Start(VoiceId id, std::shared_ptr<const AudioClip> clip, double startSeconds,
                       VoiceSettings settings) {
    Stop(id);
    if (!clip || clip->frequency <= 0 || FramesOf(*clip) == 0) return;
    const double frames = static_cast<double>(FramesOf(*clip));
    double position = std::max(0.0, startSeconds) * clip->frequency;
    if (settings.loop) position = std::fmod(position, frames);
    if (position >= frames) return;  // Already over.

    Voice voice;
    voice.id = id;
    voice.step = static_cast<double>(clip->frequency) / frequency_;
    voice.clip = std::move(clip);
    voice.position = position;
    voice.loop = settings.loop;
    voice.target = std::clamp(settings.gain, 0.0f, 1.0f);
    // From the very start a clip begins as it was made; joined in the middle, it fades in.
    voice.gain = position == 0.0 ? voice.target : 0.0f;
    voices_.push_back(std::move(voice));
}

void AudioMixer::Set(VoiceId id, VoiceSettings settings) {
    Voice* voice = Find(id);
    if (!voice) return;
    voice->loop = settings.loop;
    voice->target = std::clamp(settings.gain, 0.0f, 1.0f);
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    if (Voice* voice = Find(id)) voice->paused = paused;
}

void AudioMixer::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) voice->stopping = true;
}

void AudioMixer::SetMasterGain(float gain) { masterTarget_ = std::clamp(gain, 0.0f, 1.0f); }

bool AudioMixer::Has(VoiceId id) const { return Find(id) != nullptr; }

float AudioMixer::Sample(const Voice& voice, std::size_t frame, int channel) const {
    const AudioClip& clip = *voice.clip;
    const auto at = [&](int clipChannel) {
        return clip
            .samples[frame * static_cast<std::size_t>(clip.channels) + static_cast<std::size_t>(clipChannel)];
    };
    if (clip.channels == 1) return at(0);
    if (channels_ == 1) {
        float sum = 0.0f;
        for (int c = 0; c < clip.channels; ++c) sum += at(c);
        return sum / static_cast<float>(clip.channels);
    }
    return at(channel % clip.channels);
}

bool AudioMixer::MixFrame(Voice& voice, float master, float* out) const {
    const float target = voice.paused || voice.stopping ? 0.0f : voice.target;
    if (voice.gain == 0.0f && target == 0.0f) {
        if (voice.stopping) return false;
        if (voice.paused) return true;  // Held where it was paused.
    }
    const std::size_t frames = FramesOf(*voice.clip);
    const auto frame = static_cast<std::size_t>(voice.position);
    const auto blend = static_cast<float>(voice.position - static_cast<double>(frame));
    const std::size_t next = frame + 1 < frames ? frame + 1 : (voice.loop ? 0 : frame);
    const float gain = voice.gain * master;
    if (gain > 0.0f) {
        for (int channel = 0; channel < channels_; ++channel) {
            const float here = Sample(voice, frame, channel);
            out[channel] += gain * (here + (Sample(voice, next, channel) - here) * blend);
        }
    }
    voice.gain = Glide(voice.gain, target, glideStep_);
    voice.position += voice.step;
    if (voice.position >= static_cast<double>(frames)) {
        if (!voice.loop) return false;
        voice.position = std::fmod(voice.position, static_cast<double>(frames));
    }
    return true;
}

void AudioMixer::Mix(std::span<float> frames) {
    std::fill(frames.begin(), frames.end(), 0.0f);
    const std::size_t count = frames.size() / static_cast<std::size_t>(channels_);
    for (std::size_t i = 0; i < count; ++i) {
        float* out = frames.data() + i * static_cast<std::size_t>(channels_);
        for (Voice& voice : voices_)
            if (!voice.done) voice.done = !MixFrame(voice, master_, out);
        master_ = Glide(master_, masterTarget_, glideStep_);
        Limit(out);
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.done; });
}

void AudioMixer::Limit(float* out) {
    float peak = 0.0f;
    for (int channel = 0; channel < channels_; ++channel) peak = std::max(peak, std::abs(out[channel]));
    // A sample that is no number (a broken clip) would otherwise stick the gain at nothing for good.
    if (!std::isfinite(peak)) {
        std::fill(out, out + channels_, 0.0f);
        return;
    }
    const float wanted = peak > kLimiterThreshold ? LimitedPeak(peak) / peak : 1.0f;
    // Down at once, so that no sample gets past; back up smoothly, so that the turning down is not heard
    // as a pumping.
    limiterGain_ = wanted < limiterGain_ ? wanted : limiterGain_ + (wanted - limiterGain_) * limiterRecovery_;
    if (limiterGain_ > 0.9999f) limiterGain_ = 1.0f;
    if (limiterGain_ == 1.0f) return;
    // The clamp only takes off what rounding the division may leave past the ceiling.
    for (int channel = 0; channel < channels_; ++channel)
        out[channel] = std::clamp(out[channel] * limiterGain_, -kLimiterCeiling, kLimiterCeiling);
}

}  // namespace engine::frontend
