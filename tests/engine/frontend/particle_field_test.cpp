#include "engine/frontend/particle_field.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::frontend {
namespace {

std::vector<Particle> At(const ParticleSettings& settings, float time, unsigned seed = 7) {
    std::vector<Particle> out;
    EmitParticles(settings, time, seed, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f),
                  out);
    return out;
}

ParticleSettings Burst() {
    ParticleSettings burst;
    burst.duration = 0.2f;
    burst.startLifetime = 0.5f;
    burst.emissionRate = 0.0f;
    burst.burstCount = 16;
    return burst;
}

TEST(ParticleFieldTest, ABurstLivesItsLifetimeAndIsGone) {
    EXPECT_EQ(At(Burst(), 0.0f).size(), 16u);
    EXPECT_EQ(At(Burst(), 0.49f).size(), 16u);
    EXPECT_TRUE(At(Burst(), 0.5f).empty());
}

TEST(ParticleFieldTest, AStreamEmitsAtItsRateForOneRoundUnlessItLoops) {
    ParticleSettings stream;
    stream.duration = 1.0f;
    stream.startLifetime = 0.5f;
    stream.emissionRate = 10.0f;
    // Born at 0.0, 0.1, …: at 0.45 s five are alive; at 1.2 s only those born at 0.8 and 0.9.
    EXPECT_EQ(At(stream, 0.45f).size(), 5u);
    EXPECT_EQ(At(stream, 1.2f).size(), 3u - 1u);
    EXPECT_TRUE(At(stream, 1.5f).empty());
    stream.looping = true;
    EXPECT_EQ(At(stream, 100.45f).size(), 5u);
}

TEST(ParticleFieldTest, TheSameStateDrawsTheSameParticlesAndAnotherRoundOthers) {
    const auto first = At(Burst(), 0.2f, 1);
    const auto again = At(Burst(), 0.2f, 1);
    const auto other = At(Burst(), 0.2f, 2);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, again[i].position);
    EXPECT_NE(first[0].position, other[0].position);
}

TEST(ParticleFieldTest, GravityPullsDownAndAParticleFadesOut) {
    ParticleSettings drop = Burst();
    drop.burstCount = 1;
    drop.startSpeed = 0.0f;
    drop.gravity = 1.0f;
    drop.startLifetime = 2.0f;
    const Particle early = At(drop, 0.2f).at(0);
    const Particle late = At(drop, 1.0f).at(0);
    EXPECT_NEAR(early.position.y - late.position.y, 0.5f * 9.81f * (1.0f - 0.04f), 0.2f);
    EXPECT_GT(early.color.a, late.color.a);
}

TEST(ParticleFieldTest, AHemisphereSendsItsParticlesUpward) {
    ParticleSettings splash = Burst();
    splash.shape = EmitterShape::Hemisphere;
    splash.startSpeed = 2.0f;
    for (const Particle& particle : At(splash, 0.3f)) EXPECT_GE(particle.position.y, 0.0f);
}

}  // namespace
}  // namespace engine::frontend
