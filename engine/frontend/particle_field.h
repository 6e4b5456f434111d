#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/color.h"
#include "engine/effects/particle_emitter.h"

namespace engine::frontend {

struct Particle {
    glm::vec3 position;  // World units.
    float size;          // World units across.
    Color color;
};

// Where an emitter.s particles are at `time` seconds into its round, worked out from its settings
// alone: particle k of a round is born at a fixed moment and takes a fixed path, so the same state draws
// the same picture in every frame, every run and every screenshot. `seed` tells one round from another.
// The shape and the directions are in the emitter's space (`origin`, `rotation`, `shapeScale`); gravity
// pulls along the world's −y.
void EmitParticles(const ParticleSettings& settings, float time, unsigned seed, const glm::vec3& origin,
                   const glm::quat& rotation, const glm::vec3& shapeScale, std::vector<Particle>& out);

}  // namespace engine::frontend
