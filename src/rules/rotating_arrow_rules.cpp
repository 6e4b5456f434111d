#include "rules/rotating_arrow_rules.h"

#include <cmath>

namespace {

bool Turns(float interval, std::size_t count) { return interval > 0.0f && count >= 2; }

}  // namespace

ArrowTurn NextArrowTurn(ArrowTurn turn, std::size_t count) {
    if (count < 2) return {0, turn.sign};
    const int last = static_cast<int>(count) - 1;
    ArrowTurn next{turn.index + turn.sign, turn.sign};
    // The ends of the list send it back the other way.
    if (next.index >= last || next.index <= 0) next.sign = -next.sign;
    if (next.index > last) next.index = last;
    if (next.index < 0) next.index = 0;
    return next;
}

std::size_t ArrowIndexAt(double seconds, float interval, std::size_t count) {
    if (!Turns(interval, count) || !(seconds >= 0.0) || !std::isfinite(seconds)) return 0;
    // Only the turns since the last return to the first direction matter.
    const auto period = 2 * (static_cast<long long>(count) - 1);
    const auto turns = static_cast<long long>(std::floor(seconds / static_cast<double>(interval)));
    ArrowTurn turn;
    for (long long step = turns % period; step > 0; --step) turn = NextArrowTurn(turn, count);
    return static_cast<std::size_t>(turn.index);
}

Direction ArrowDirectionAt(const std::vector<Direction>& directions, float interval, double seconds) {
    if (directions.empty()) return Direction::None;
    return directions[ArrowIndexAt(seconds, interval, directions.size())];
}

float ArrowCycleSeconds(float interval, std::size_t count) {
    if (!Turns(interval, count)) return 0.0f;
    return 2.0f * static_cast<float>(count - 1) * interval;
}
