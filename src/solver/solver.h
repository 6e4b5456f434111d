#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "board/stage_definition.h"
#include "rules/direction.h"
#include "rules/play_types.h"

// A stroke that needs a rotating arrow pointing one way: the player waits for the arrow at (row, column)
// to turn that way, then strokes at once.
struct ArrowWait {
    int row = 0;
    int column = 0;
    Direction direction = Direction::None;
    // The longest the wait may take, one whole cycle of the arrow, charged to every zero's heat.
    float seconds = 0.0f;

    bool operator==(const ArrowWait&) const = default;
};

// A move of the player: a tap that selects a zero, or a stroke that sends the selected zero sliding.
struct SolverMove {
    enum class Kind { Tap, Stroke };
    Kind kind = Kind::Stroke;
    ZeroID zero = ZeroID::Zero01;  // the zero tapped, or the zero the stroke sends
    Direction direction = Direction::None;
    // Game seconds from the stroke until its zero rests again and the platforms it called are in place;
    // for a tap, the time the platform the chosen zero called takes to settle (most taps: 0).
    float seconds = 0.0f;
    // The arrow the stroke waits for first, if any.
    std::optional<ArrowWait> arrowWait;
};

// A winning play, move by move.
struct Solution {
    std::vector<SolverMove> moves;
    // How often the player changes the zero they steer: taps after the first choice.
    int zeroSwitches = 0;
    // The least health any zero has left at any moment of the play, as a fraction of full health.
    float leastHealthLeft = 1.0f;
    // The cherries the play collects.
    int cherries = 0;
    // The game seconds the strokes of this play take: sliding, riding and waiting for platforms.
    float slideSeconds = 0.0f;
    // Game seconds to let pass before the first move: a lone zero, chosen as play begins, calls the
    // platform of its spawn point, which has to be in place first (most levels: 0).
    float startSeconds = 0.0f;

    int MoveCount() const { return static_cast<int>(moves.size()); }
};

struct SolveOptions {
    // Health lost per second on ordinary floor; 0 for zeros that never melt.
    float levelHeat = 0.0f;
    // Only plays that collect every cherry of the stage win.
    bool allCherries = false;
    // The search gives up after this many states.
    std::size_t stateLimit = 4'000'000;
};

struct SolveResult {
    // The fewest moves that win; among those, the play that leaves the most health. None when no play
    // wins (or the state limit was hit first).
    std::optional<Solution> solution;
    std::size_t statesVisited = 0;
    bool hitStateLimit = false;
};

// Breadth-first search over taps and strokes, every stroke worked out by the game's own sliding and heat
// rules. A state is the zeros' cells and which have arrived, the selected zero, the cherries collected,
// the one-shot tiles used and the tiles vanished; a state reached again with no more health for any zero
// is dropped. A stroke onto a rotating arrow is tried once for each way the arrow can point, waiting for
// its turn there (solver/rotating_arrow_moves.h).
SolveResult Solve(const StageDefinition& stage, const SolveOptions& options);
