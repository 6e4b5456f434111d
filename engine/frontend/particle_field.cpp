/*
 * Works out where an emitter's particles are at a given moment, with no state kept between calls.
 * EmitParticles picks the particle numbers that can be alive at `time`, bursts first and then the
 * stream, and turns each into a position, size and color. StartOf gives the start and direction,
 * drawn from Random01, which hashes the seed, the particle's number and a channel. The results are
 * appended to `out`, which is not cleared, so several emitters can share one list.
 */
#include "engine/frontend/particle_field.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::frontend {
namespace {

constexpr float kGravity = 9.81f;
// An emitter that would keep tens of thousands alive draws this many at most.
constexpr int kMostPerEmitter = 2000;

// A hash of (seed, particle, channel) to 0…1: the particle's fixed random numbers.
float Random01(unsigned seed, std::int64_t particle, unsigned channel) {
    // The channel is spread over all 64 bits, so that neighbouring channels of one particle give
    // unrelated numbers.
    std::uint64_t x = (static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint64_t>(particle) ^
                      (static_cast<std::uint64_t>(channel) * 0x9E3779B97F4A7C15ULL);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDULL;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ULL;
    x ^= x >> 33;
    // The top 24 bits fit a float exactly, so the result stays below 1: at most 16777215 /
    // 16777216.
    return static_cast<float>(x >> 40) / static_cast<float>(1ULL << 24);
}

// An even height and an even angle together spread points evenly over a sphere; the even height
// goes into y.
glm::vec3 UnitVector(unsigned seed, std::int64_t particle) {
    const float z = Random01(seed, particle, 1) * 2.0f - 1.0f;
    const float angle = Random01(seed, particle, 2) * 6.2831853f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), z, ring * std::sin(angle)};
}

struct Start {
    glm::vec3 position;
    glm::vec3 direction;
};

// Where a particle starts and which way it leaves, in the emitter's space (+y is the emitter's up).
Start StartOf(const ParticleSettings& settings, unsigned seed, std::int64_t particle) {
    glm::vec3 direction = UnitVector(seed, particle);
    switch (settings.shape) {
        case EmitterShape::Sphere:
            return {direction * 0.1f, direction};
        case EmitterShape::Hemisphere:
            direction.y = std::abs(direction.y);
            return {direction * 0.1f, direction};
        case EmitterShape::Cone: {
            const float spread = glm::radians(std::clamp(settings.coneAngle, 0.0f, 90.0f));
            // The square root keeps directions from crowding round the axis: a random 0.25 tilts
            // by half the spread, not a quarter.
            const float tilt = spread * std::sqrt(Random01(seed, particle, 3));
            const float around = Random01(seed, particle, 4) * 6.2831853f;
            const glm::vec3 way{std::sin(tilt) * std::cos(around), std::cos(tilt),
                                std::sin(tilt) * std::sin(around)};
            return {glm::vec3(0.0f), way};
        }
        case EmitterShape::Box: {
            const glm::vec3 place{Random01(seed, particle, 5) - 0.5f, Random01(seed, particle, 6) - 0.5f,
                                  Random01(seed, particle, 7) - 0.5f};
            return {place, direction};
        }
    }
    return {glm::vec3(0.0f), direction};
}

}  // namespace

void EmitParticles(const ParticleSettings& settings, float time, unsigned seed, const glm::vec3& origin,
                   const glm::quat& rotation, const glm::vec3& shapeScale, std::vector<Particle>& out) {
    const float lifetime = settings.startLifetime;
    // Written as negations so that NaN is turned away too.
    if (!(lifetime > 0.0f) || !(time >= 0.0f)) return;
    const auto place = [&](std::int64_t particle, float age) {
        if (age < 0.0f || age >= lifetime) return;
        const Start start = StartOf(settings, seed, particle);
        // The shape's scale moves the starting point but not the direction, so it leaves the speed
        // alone.
        const glm::vec3 from = origin + rotation * (start.position * shapeScale);
        glm::vec3 at = from + rotation * start.direction * (settings.startSpeed * age);
        at.y -= 0.5f * kGravity * settings.gravity * age * age;
        const float life = age / lifetime;
        // Each grows in quickly, then fades and shrinks towards the end of its life.
        const float grow = std::min(1.0f, life * 8.0f);
        // Halfway through life fade is 1 - 0.25 = 0.75, so opacity is 75% and size 0.6 + 0.3 = 90%
        // of the start values.
        const float fade = 1.0f - life * life;
        Color color = settings.startColor;
        color.a *= fade * grow;
        out.push_back({at, settings.startSize * (0.6f + 0.4f * fade) * grow, color});
    };

    // The burst at the start of each round.
    const float roundLength = std::max(settings.duration, 1e-3f);
    const std::int64_t lastRound = settings.looping ? static_cast<std::int64_t>(time / roundLength) : 0;
    // The oldest round whose burst may still live: at time 5.2 with rounds of 1 and a lifetime of
    // 2, rounds 3 to 5 are tried, and `place` drops round 3, aged 2.2.
    const std::int64_t firstRound =
        settings.looping
            ? std::max<std::int64_t>(0, static_cast<std::int64_t>((time - lifetime) / roundLength))
            : 0;
    // Burst particles take negative numbers, apart from the stream's. Rounds lie 100000 apart,
    // more than a burst can hold, so no two share a number.
    for (std::int64_t round = firstRound; round <= lastRound; ++round)
        for (int i = 0; i < std::min(settings.burstCount, kMostPerEmitter); ++i)
            place(-(round * 100000 + i + 1), time - static_cast<float>(round) * roundLength);

    // The steady stream: particle k is born at k / rate, while a round lasts (for ever when looping).
    if (settings.emissionRate > 0.0f) {
        const float rate = settings.emissionRate;
        const float lastBirth = settings.looping ? time : std::min(time, settings.duration);
        const auto newest = static_cast<std::int64_t>(std::floor(lastBirth * rate));
        const std::int64_t oldest = std::max<std::int64_t>(
            {0, static_cast<std::int64_t>(std::ceil((time - lifetime) * rate)), newest - kMostPerEmitter});
        for (std::int64_t k = oldest; k <= newest; ++k) {
            const float born = static_cast<float>(k) / rate;
            // A birth exactly at the end of the round does not count: rate 10 over 1 second gives
            // particles 0 to 9.
            if (!settings.looping && born >= settings.duration) break;
            place(k, time - born);
        }
    }
}

}  // namespace engine::frontend
