#pragma once

#include <cstddef>
#include <vector>

#include "rules/direction.h"

// The cycle of a rotating arrow: its push direction goes back and forth through a list of directions,
// one step every interval, from the moment its stage is shown. With three directions the index runs 0, 1,
// 2, 1, 0, 1, …; with two it alternates 0, 1, 0, …. The game's tile turns by these steps and the level
// solver reads them, so both agree on where the arrow points.

// Where the arrow is in its cycle: the index of the direction it points and the way the next step goes.
struct ArrowTurn {
    int index = 0;
    int sign = 1;

    bool operator==(const ArrowTurn&) const = default;
};

// The step after `turn` in a cycle of `count` directions. An arrow with fewer than two directions has
// nowhere to turn and stays where it is.
ArrowTurn NextArrowTurn(ArrowTurn turn, std::size_t count);

// The index the arrow points `seconds` after its stage was shown, turning every `interval` seconds: a turn
// due at that very moment has been made. 0 for an arrow that never turns (interval 0 or less, fewer than
// two directions) and for any moment before the first turn.
std::size_t ArrowIndexAt(double seconds, float interval, std::size_t count);

// The direction the arrow points at that moment; None for an empty list.
Direction ArrowDirectionAt(const std::vector<Direction>& directions, float interval, double seconds);

// Seconds from one turn to the same point of the cycle again: 2 × (count − 1) intervals. 0 for an arrow
// that never turns.
float ArrowCycleSeconds(float interval, std::size_t count);
