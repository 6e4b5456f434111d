#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/stage_definition.h"
#include "rules/board_model.h"
#include "rules/direction.h"
#include "rules/play_types.h"
#include "solver/stage_clock.h"

// From a stroke's zero coming to rest to the player's next move: a quick finger, not an instant one.
inline constexpr double kMoveGapSeconds = 0.35;
// A tap takes a few frames before the zero is chosen.
inline constexpr double kTapSeconds = 0.05;

// A move of the player: a tap that selects a zero, or a stroke that sends the selected zero sliding.
struct SolverMove {
    enum class Kind { Tap, Stroke };
    Kind kind = Kind::Stroke;
    ZeroID zero = ZeroID::Zero01;  // the zero tapped, or the zero the stroke sends
    Direction direction = Direction::None;
    // Game seconds from the move until its zero rests again and the platforms it called are in place;
    // for a tap, the time the platform the chosen zero called takes to settle (most taps: 0).
    float seconds = 0.0f;
    // Seconds the player waits, beyond the usual moment between moves, before making this one: for a
    // blinking tile to turn safe, an arrow to turn, a delayed hazard to go out.
    float waitSeconds = 0.0f;
    // When the move is made, in seconds on the stage's clock (from the moment the stage was shown).
    double atSeconds = 0.0;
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
    // The game seconds of all the waits of the play.
    float waitSeconds = 0.0f;
    // Game seconds to let pass before the first move: a lone zero, chosen as play begins, calls the
    // platform of its spawn point, which has to be in place first (most levels: 0).
    float startSeconds = 0.0f;
    // The fastest any zero melts, in health per second, at any moment the player stops to think: before
    // each move, every zero in play on the tile where it stands.
    float fastestMeltAtRest = 0.0f;
    // The turn the play is timed from, on a stage whose tiles keep time; the play starts at that turn.
    std::optional<ClockSync> sync;
    double startClockSeconds = 0.0;

    int MoveCount() const { return static_cast<int>(moves.size()); }
};

struct PlayPosition;

// A winning play found before, to come back to: `positions[k]` is where it stood before `moves[k]`, and the
// last position is won.
struct KnownPlay {
    std::vector<PlayPosition> positions;
    std::vector<SolverMove> moves;
};

struct SolveOptions {
    // Health lost per second on ordinary floor; 0 for zeros that never melt.
    float levelHeat = 0.0f;
    // Only plays that collect every cherry of the stage win.
    bool allCherries = false;
    // The search gives up after this many states.
    std::size_t stateLimit = 4'000'000;
    // Among the plays that win, the one with the most cherries: the search goes on past a win that
    // misses a cherry, until a win with every cherry is found or no state is left, and then (or at the
    // state limit) answers the win with the most cherries found, the fewest moves among those.
    bool mostCherries = false;
    // A play to come back to. A state where the zeros stand, and the play has used, hidden, moved, taken
    // and chosen, what it had at one of its positions wins when the rest of that play still wins from it,
    // each stroke made after the first wait that lets it through. The search answers the first layer that
    // holds such a win or a win of its own, which may take more moves than the fewest.
    std::shared_ptr<const KnownPlay> rejoin;
};

struct SolveResult {
    // The fewest moves that win; among those, the play that leaves the most health. None when no play
    // wins (or the state limit was hit first).
    std::optional<Solution> solution;
    std::size_t statesVisited = 0;
    bool hitStateLimit = false;
};

// A delayed hazard that a zero has stood on, on the stage's clock: it comes on at `onSeconds` and goes out
// at `offSeconds`. Under a zero that still stands on it only `onSeconds` counts: it stays lit while the
// zero stays, and the zero has to be off it before it comes on.
struct LitHazard {
    TileIndex tile = 0;
    double onSeconds = 0.0;
    double offSeconds = 0.0;
};

// A moment of a play, from which the search can go on: where the zeros stand and what the play has
// gathered, and the delayed hazards still to come on or go out.
struct PlayPosition {
    BoardState board;
    std::uint16_t arrived = 0;  // zeros in an end point, by zero index
    std::uint16_t swiped = 0;   // zeros swiped at least once: no longer spared on their spawn point
    int selected = -1;          // -1 while no zero is chosen
    // Collected cherries, one bit per CollectableID.
    std::uint32_t cherries = 0;
    std::vector<float> health;
    // The stage's clock at that moment, in seconds from the moment the stage was shown.
    double clockSeconds = 0.0;
    std::vector<LitHazard> litHazards;
};

// The position holds what a search needs: one to sixteen zeros with a health each, and the zero chosen,
// if any, one of them. A search from any other finds nothing.
bool IsPlayable(const PlayPosition& position);

// The first moment of a play of the stage: every zero on its spawn point with full health, a lone zero
// chosen, the clock at its first turn that a player can wait for.
PlayPosition StartPosition(const StageDefinition& stage);

// Breadth-first search over taps and strokes, every stroke worked out by the game's own sliding and heat
// rules and timed on the stage's clock. A state is the zeros' cells and which have arrived, the selected
// zero, the cherries collected, the one-shot tiles used and the tiles vanished, and where the clocked
// tiles stand; a state reached again with no more health for any zero is dropped. Waiting is no move: it
// costs only health, tick by tick, on stages whose tiles keep time or where a delayed hazard is lit.
SolveResult Solve(const StageDefinition& stage, const SolveOptions& options);
SolveResult SolveFrom(const StageDefinition& stage, const PlayPosition& position,
                      const SolveOptions& options);

// The strokes a player may open the play with at once (every zero, every way that moves it), and how
// many of them lose: they break a zero, or no play wins after them (as far as the state limit lets the
// search tell).
struct FirstStrokes {
    int strokes = 0;
    int losing = 0;
};
FirstStrokes CountFirstStrokes(const StageDefinition& stage, const SolveOptions& options);

// The search of SolveFrom, made a few states at a time, for a caller that cannot wait for it all at once
// (a frame loop without threads). It keeps its own copy of the stage.
class SolveSearch {
public:
    SolveSearch(const StageDefinition& stage, const PlayPosition& position, const SolveOptions& options);
    ~SolveSearch();
    SolveSearch(const SolveSearch&) = delete;
    SolveSearch& operator=(const SolveSearch&) = delete;

    // Expands up to `expansions` more states; true once the search has ended (and on every call after).
    bool Step(std::size_t expansions);
    // What SolveFrom answers, once Step has returned true.
    const SolveResult& Result() const;
    // The cells the zero passes through on the stroke at `moveIndex` of the solution, from its cell before
    // the stroke to the cell it comes to rest on, rides, pushes and teleports included; empty when there
    // is no solution or that move is a tap.
    std::vector<Cell> StrokePath(std::size_t moveIndex);

    // The position the solution has reached after its first `moves` moves (0: the position searched from);
    // none past its end or without a solution.
    std::optional<PlayPosition> PositionAfter(std::size_t moves) const;
    // The solution as a play to come back to later; none without a solution.
    std::shared_ptr<const KnownPlay> Play() const;

private:
    struct Walk;
    std::unique_ptr<Walk> walk_;
};

// The position once `move` has been made from `position`, as the search plays it: a tap, or a stroke of the
// selected zero after `waitSeconds` (the other fields are not read). None when the move cannot be made
// (a tap of the zero chosen, a stroke of another), moves nothing, breaks or melts a zero, or hangs on a
// moment the search cannot vouch for.
std::optional<PlayPosition> PositionAfterMove(const StageDefinition& stage, const PlayPosition& position,
                                              const SolverMove& move, const SolveOptions& options);
