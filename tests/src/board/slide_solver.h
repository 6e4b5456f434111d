#pragma once

#include <optional>
#include <string>

#include "board/stage_definition.h"

// A breadth-first search over a stage with the sliding rules of the game (the rules core), to prove that a
// stage can be won and how many swipes it takes. It knows the tiles of the first levels (floor of every kind,
// spawn and end points, intersections, arrows that push on every arrival, hazard tiles) and refuses a stage
// with anything else rather than guess. Heat is left out: it is a remote tunable.
struct SlideSolution {
    // Fewest swipes to bring every zero to an end point; -1 when it cannot be done.
    int moves = -1;
    // Fewest swipes to do so with every cherry of the stage collected on the way; -1 when impossible.
    int movesWithAllCherries = -1;
};

struct SlideSolve {
    std::optional<SlideSolution> solution;
    std::string unsupported;  // what the search does not model, when it refused the stage
};

SlideSolve SolveStage(const StageDefinition& stage);
