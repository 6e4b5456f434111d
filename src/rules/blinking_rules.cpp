#include "rules/blinking_rules.h"

#include <algorithm>
#include <cmath>

namespace {

bool Flips(float interval) { return interval > 0.0f; }

// Flips made by that moment: the first comes `delay` + `interval` after the stage is shown.
long long FlipsBy(float delay, float interval, double seconds) {
    if (!Flips(interval) || !std::isfinite(seconds)) return 0;
    const double sinceDelay = seconds - static_cast<double>(delay);
    if (sinceDelay < static_cast<double>(interval)) return 0;
    return static_cast<long long>(std::floor(sinceDelay / static_cast<double>(interval)));
}

}  // namespace

TileType BlinkingTypeAt(const std::array<TileType, 2>& types, float delay, float interval, double seconds) {
    return FlipsBy(delay, interval, seconds) % 2 == 0 ? types[0] : types[1];
}

std::optional<double> NextBlinkingTypeAt(const std::array<TileType, 2>& types, float delay, float interval,
                                         double seconds, TileType type) {
    if (BlinkingTypeAt(types, delay, interval, seconds) == type) return seconds;
    if (!Flips(interval) || types[0] == types[1] || (type != types[0] && type != types[1]))
        return std::nullopt;
    // The next flip shows the other kind, which is the one asked for.
    const long long next = std::max(FlipsBy(delay, interval, seconds) + 1, 1LL);
    return static_cast<double>(delay) + static_cast<double>(interval) * static_cast<double>(next);
}
