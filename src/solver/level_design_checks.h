#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/stage_definition.h"
#include "solver/solver.h"

// What makes a level worth playing, as the level tool measures it: each kind of special tile it shows is
// needed, no two levels share a board or a best play, and a figure of how hard it is.

// The stage with every tile of one kind ("arrow", "teleport", ..., the names of MechanicsOf) made plain
// floor: links to teleports and platforms cut, hazards taken off, moving and timed tiles stilled.
StageDefinition WithKindAsFloor(const StageDefinition& stage, const std::string& kind);

// A kind only for the eye: spinning floor plays as floor, so no level can need it.
bool KindOnlyShows(const std::string& kind);

// The figures of a level's best plays that a kind of tile must change to be needed.
struct BestPlayFigures {
    int moves = -1;              // -1: no play wins
    int cherries = 0;            // the best play's
    int movesWithCherries = -1;  // -1: no play takes every cherry
    int healthPercent = 0;       // the best play's least health left

    // The best plays are alike: the same moves and cherries, and health left within a point.
    bool FeelsLike(const BestPlayFigures& other) const;
};

BestPlayFigures FiguresOf(const std::optional<Solution>& best, const std::optional<Solution>& allCherries);

// The board as the sliding rules see it, for telling repeated boards apart: every tile's cell, kind and
// behaviour, with the heat kinds (safe zone, checkpoint, heater) counted as floor, and no cherries.
std::string BoardKey(const StageDefinition& stage);

// The moves of a play, waits left out.
std::string PlayKey(const Solution& solution);

// How hard a level is: the best play's moves and changes of zero, the distinct states the search meets
// and the share of opening strokes that lose, in one figure (docs/levels.md).
struct Difficulty {
    int moves = 0;
    int zeroSwitches = 0;
    std::size_t states = 0;
    int openingStrokes = 0;
    int losingOpenings = 0;

    double Figure() const;
};
