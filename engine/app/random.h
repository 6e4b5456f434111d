#pragma once

#include <cstdint>

namespace engine {

// The game's random numbers: one stream for the whole game, seeded from the system at first use unless a
// test seeds it. The same seed gives the same numbers on every platform.
class Random {
public:
    static void InitState(std::uint64_t seed);

    // A whole number from `minInclusive` up to `maxExclusive`, the upper end excluded; `minInclusive` when
    // the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number between the two, both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // A number from 0 to 1, both included.
    static float Value();
};

}  // namespace engine
