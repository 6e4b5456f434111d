#include "engine/app/random.h"

#include <limits>
#include <random>

namespace engine {
namespace {

// The Mersenne Twister's output is fixed by the standard; the distributions below are our own, because the
// library's are not the same everywhere.
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void Random::InitState(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    // Draws above the last whole multiple of the span are thrown back, so every value is equally likely.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw = Engine()();
    while (draw >= limit) draw = Engine()();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits over their largest value: both ends can come up, and every step is a whole float.
    constexpr float largest = static_cast<float>((1u << 24) - 1u);
    return static_cast<float>(Engine()() >> 40) / largest;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
