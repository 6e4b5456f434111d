#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

enum class EmitterShape { Sphere, Hemisphere, Cone, Box };

// How an emitter's particles look and move; the front end draws them from this.
struct ParticleSettings {
    float duration = 1.0f;       // Seconds of one round of emission.
    bool looping = false;        // Emits round after round until stopped.
    float startLifetime = 1.0f;  // Seconds each particle lives.
    float startSpeed = 1.0f;     // World units per second, outward from the shape.
    float startSize = 0.1f;      // World units.
    Color startColor = colors::White;
    float emissionRate = 10.0f;  // Particles per second while emitting.
    int burstCount = 0;          // Particles released at once when a round begins.
    float gravity = 0.0f;        // Multiplies the world's downward pull.
    EmitterShape shape = EmitterShape::Sphere;
    float coneAngle = 25.0f;  // Degrees, for cones.
    std::string texture;      // The particle's picture; empty draws soft dots.
};

// A particle effect on an object. Headless it is its state alone: whether it plays and since when.
// A round that does not loop ends when its last particle has died (duration + lifetime); Stop ends it at
// once. Switching the object off stops it.
class ParticleEmitter : public Component {
public:
    ParticleSettings settings;
    // Scales the shape the particles start from (the drip of a melting piece shrinks with it).
    glm::vec3 shapeScale{1.0f};
    // Starts playing each time its object becomes active.
    bool playOnEnable = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds since the last Play while it plays; 0 when it does not.
    float PlayingTime() const;
    // Counts every Play, so the front end can tell a restart.
    std::uint64_t PlayCount() const { return playCount_; }

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    float startedAt_ = 0.0f;
    std::uint64_t playCount_ = 0;
};

}  // namespace engine
