#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

// `value` at the nearest end of int's range when it lies beyond: balances and counts come from 64-bit
// stores and replies, and the game holds them as int.
constexpr int ClampedToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// a + b, held at the ends of int's range instead of overflowing: counters and balances read from stored
// or remote texts may hold any int, and one more must never wrap them around.
constexpr int SaturatingAdd(int a, int b) { return ClampedToInt(std::int64_t{a} + std::int64_t{b}); }

constexpr int SaturatingSubtract(int a, int b) { return ClampedToInt(std::int64_t{a} - std::int64_t{b}); }

}  // namespace engine
