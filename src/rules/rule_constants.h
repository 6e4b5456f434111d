#pragma once

// Fixed numbers of the sliding and heat rules. They live apart from Config so that the rules core, which
// a level solver links on its own, needs nothing of the engine.

// Bound of every straight-line scan: a scan visits the cells 1 to kLevelMaxSize - 1 steps away, so a slide
// covers at most 98 cells.
inline constexpr int kLevelMaxSize = 99;

// A zero on a heater melts this many times faster than on ordinary floor.
inline constexpr float kHeaterHeatRatio = 5.0f;
