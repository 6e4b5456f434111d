#include "engine/effects/particle_emitter.h"

namespace engine {

void ParticleEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEmitter::Play() {
    if (!IsEnabled()) return;
    playing_ = true;
    startedAt_ = Time().time;
    ++playCount_;
}

void ParticleEmitter::Stop() { playing_ = false; }

bool ParticleEmitter::IsPlaying() const {
    if (!playing_) return false;
    return settings.looping || Time().time - startedAt_ < settings.duration + settings.startLifetime;
}

float ParticleEmitter::PlayingTime() const { return IsPlaying() ? Time().time - startedAt_ : 0.0f; }

}  // namespace engine
