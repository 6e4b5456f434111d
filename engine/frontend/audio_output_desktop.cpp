#include "engine/frontend/audio_output.h"

#include <algorithm>
#include <span>
#include <string>

#include <SDL.h>

#include "engine/core/log.h"

namespace engine::frontend {
namespace {

void TellSilentOnce(const std::string& reason) {
    static bool told = false;
    if (told) return;
    told = true;
    Log::Info("No audio device could be opened (" + reason + "); the game plays without sound.");
}

}  // namespace

AudioOutput::AudioOutput(const AudioOutputSettings& settings)
    : mixer_(settings.frequency, settings.channels) {}

std::unique_ptr<AudioOutput> AudioOutput::Open(const AudioOutputSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        TellSilentOnce(SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<AudioOutput> output(new AudioOutput(settings));
    SDL_AudioSpec wanted{};
    wanted.freq = output->mixer_.Frequency();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(std::clamp(output->mixer_.Channels(), 1, 8));
    wanted.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 8192));
    wanted.callback = &AudioOutput::Fill;
    wanted.userdata = output.get();
    // No changes allowed: SDL converts to whatever the device takes, so the mixer's format holds.
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        TellSilentOnce(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    return output;
}

AudioOutput::~AudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Fill(void* output, std::uint8_t* stream, int bytes) {
    auto& self = *static_cast<AudioOutput*>(output);
    self.mixer_.Mix({reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)});
}

void AudioOutput::Sync(const engine::Scene& scene) {
    SDL_LockAudioDevice(device_);
    voices_.Sync(scene, mixer_);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::SetMuted(bool muted) {
    SDL_LockAudioDevice(device_);
    mixer_.SetMasterGain(muted ? 0.0f : 1.0f);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace engine::frontend
