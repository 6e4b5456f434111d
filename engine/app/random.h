#pragma once

#include <cstdint>

namespace engine {

// The game's random numbers: one stream for the whole game, seeded from the system at first use unless a
// test seeds it. The same seed gives the same numbers on every platform.
namespace Random {

void InitState(std::uint64_t seed);

// A whole number from `minInclusive` up to `maxExclusive`, the upper end excluded; `minInclusive` when
// the range is empty.
int Range(int minInclusive, int maxExclusive);
// A number between the two, both ends included.
float Range(float minInclusive, float maxInclusive);
// A number from 0 to 1, both included.
float Value();

}  // namespace Random

}  // namespace engine
