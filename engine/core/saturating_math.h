#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

// a + b, held at the ends of int's range instead of overflowing: counters and balances read from stored
// or remote texts may hold any int, and one more must never wrap them around.
constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int SaturatingSubtract(int a, int b) {
    const std::int64_t difference = std::int64_t{a} - std::int64_t{b};
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace engine
