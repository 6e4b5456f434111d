#pragma once

#include <array>
#include <optional>

#include "rules/play_types.h"

// The rhythm of a blinking tile: its first kind for `delay` + `interval` seconds from the moment its stage
// is shown, then the other kind and back again every `interval` seconds. A level solver reads it to know
// which kind the tile shows when a zero comes by.

// The kind the tile shows `seconds` after its stage was shown; a flip due at that very moment has been
// made. A tile with an interval of 0 or less never flips.
TileType BlinkingTypeAt(const std::array<TileType, 2>& types, float delay, float interval, double seconds);

// The first moment at or after `seconds` at which the tile shows `type`; none when it never does.
std::optional<double> NextBlinkingTypeAt(const std::array<TileType, 2>& types, float delay, float interval,
                                         double seconds, TileType type);
