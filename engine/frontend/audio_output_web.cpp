#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/log.h"
#include "engine/frontend/audio_output.h"

namespace engine::frontend {
namespace {

// Four buffers of 1,024 frames: about 93 ms queued at 44.1 kHz, enough to ride out a slow frame, short
// enough that a tap's sound follows the tap.
constexpr int kBufferCount = 4;
constexpr int kBufferFrames = 1024;

}  // namespace

AudioOutput::AudioOutput(const AudioOutputSettings& settings)
    : mixer_(settings.frequency, settings.channels) {}

std::unique_ptr<AudioOutput> AudioOutput::Open(const AudioOutputSettings& settings) {
    std::unique_ptr<AudioOutput> output(new AudioOutput(settings));
    if (output->mixer_.Channels() != 1 && output->mixer_.Channels() != 2) {
        Log::Info("The page plays mono or stereo only; the game plays without sound.");
        return nullptr;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    if (context == nullptr) {
        // No Web Audio in this browser.
        Log::Info("No audio could be opened in this browser; the game plays without sound.");
        if (device != nullptr) alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    output->device_ = device;
    output->context_ = context;
    output->bufferFrames_ = kBufferFrames;
    alGenSources(1, &output->source_);
    output->buffers_.resize(kBufferCount);
    alGenBuffers(kBufferCount, output->buffers_.data());
    output->mixed_.resize(static_cast<std::size_t>(kBufferFrames) *
                          static_cast<std::size_t>(output->mixer_.Channels()));
    output->samples_.resize(output->mixed_.size());
    // Silence to begin with: the first frames fill them with what plays.
    std::fill(output->samples_.begin(), output->samples_.end(), std::int16_t{0});
    const ALenum format = output->mixer_.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    for (const ALuint buffer : output->buffers_) {
        alBufferData(buffer, format, output->samples_.data(),
                     static_cast<ALsizei>(output->samples_.size() * sizeof(std::int16_t)),
                     output->mixer_.Frequency());
        alSourceQueueBuffers(output->source_, 1, &buffer);
    }
    // The browser lets the sound begin at the player's first touch or key; till then it waits, queued.
    alSourcePlay(output->source_);
    return output;
}

AudioOutput::~AudioOutput() {
    alSourceStop(source_);
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void AudioOutput::TopUp() {
    ALint played = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
    const ALenum format = mixer_.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    for (; played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        mixer_.Mix(std::span<float>(mixed_));
        for (std::size_t i = 0; i < mixed_.size(); ++i)
            samples_[i] =
                static_cast<std::int16_t>(std::lround(std::clamp(mixed_[i], -1.0f, 1.0f) * 32767.0f));
        alBufferData(buffer, format, samples_.data(),
                     static_cast<ALsizei>(samples_.size() * sizeof(std::int16_t)), mixer_.Frequency());
        alSourceQueueBuffers(source_, 1, &buffer);
    }
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);
}

void AudioOutput::Sync(const engine::Scene& scene) {
    voices_.Sync(scene, mixer_);
    TopUp();
}

void AudioOutput::SetMuted(bool muted) { mixer_.SetMasterGain(muted ? 0.0f : 1.0f); }

}  // namespace engine::frontend
