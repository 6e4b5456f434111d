#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "board/stage_definition.h"
#include "rules/board_model.h"
#include "rules/direction.h"
#include "rules/play_types.h"
#include "solver/solver.h"

// A hint: the next step of a best winning play from the play as it stands. A best play wins with every
// cherry still to be had; when no play takes them all, the play that takes the most; when no play wins
// at all, the hint says so.
struct Hint {
    enum class Kind {
        // Stroke `zero` in `direction` (after tapping it, when `chooseZeroFirst`, and then after
        // `waitSeconds`, when that is more than 0).
        Stroke,
        // Let `waitSeconds` pass, then make the stroke described: a blinking tile, a turning arrow or a lit
        // hazard has to come round first. The zero to stroke is the one chosen.
        Wait,
        // No play from here wins: a zero melts or is trapped whatever the player does.
        CannotBeWon,
        // The search met its bound before it found a winning play or proved there is none; or the position
        // is none a play can be in (IsPlayable), or is won already.
        NotFound,
    };
    Kind kind = Kind::NotFound;
    // The zero to steer: the one selected, or the one to tap first.
    ZeroID zero = ZeroID::None;
    bool chooseZeroFirst = false;
    Direction direction = Direction::None;
    // The cells the zero passes through, in order: its cell now first, the cell where it comes to rest
    // last; rides, arrow pushes and teleports included.
    std::vector<Cell> path;
    Cell stop;
    // Seconds to wait before the stroke, from the moment of the position searched from (its clockSeconds;
    // after the tap, when one comes first); 0 when the stroke may be made at once. A game that searched in
    // slices counts off the game time the search took.
    float waitSeconds = 0.0f;
    // The play the hint belongs to ends with every cherry of the stage; `cherries` with how many.
    bool allCherries = false;
    int cherries = 0;
    // Moves (taps and strokes) the best play still takes, this one included; 0 without a play.
    int movesLeft = 0;
};

struct HintOptions {
    // Health lost per second on ordinary floor in the level (LevelCatalogue::LevelHeat, Play's heat).
    float levelHeat = 0.0f;
    // The most states the search keeps: at some 520 to 600 bytes a state with its share of the index, some
    // 90 MB at most; the largest search of a shipped level keeps half as many. Past it the hint is the best
    // win found so far, with fewer cherries than may be had, or NotFound.
    std::size_t stateLimit = 150'000;
    // The play the last hint of this level came from (HintSearch::Play). A position on it is answered at
    // once from it, and one a few moves off it by the way back onto it where that is nearer than a win of
    // its own: a search from scratch is only for a player who has wandered far.
    std::shared_ptr<const KnownPlay> lastPlay;
};

// The hint for the play at `position`, searched at once.
Hint NextHint(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options);

// The same search made a slice at a time, for a frame loop that cannot wait for it: call Step with the
// time it may take until it answers true, then read Result. It keeps its own copy of the stage and shares
// nothing it changes, so it may run on a thread of its own (it reads the game's fixed Config).
class HintSearch {
public:
    HintSearch(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options);
    ~HintSearch();
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;

    // Searches for about `budget` more; true once the hint is known (and on every call after).
    bool Step(std::chrono::microseconds budget);
    // The hint, once Step has returned true.
    const Hint& Result() const { return hint_; }
    // States the search kept, once it is done.
    std::size_t StatesVisited() const;
    // The whole play the hint is the first step of, for HintOptions::lastPlay next time; none without one.
    std::shared_ptr<const KnownPlay> Play() const;

private:
    void Conclude();

    std::unique_ptr<SolveSearch> search_;
    int stageCherries_ = 0;
    bool playable_ = false;
    Hint hint_;
    bool done_ = false;
};
