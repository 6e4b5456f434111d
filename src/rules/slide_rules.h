#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "rules/board_model.h"
#include "rules/direction.h"
#include "rules/rule_constants.h"

// The sliding rules over the plain board model. A swipe does not move a zero by one cell: it sends it in a
// straight line until an end point, an intersection or an arrow stops it on itself, or until the next cell
// is a gap, a hidden tile, a used trapdoor or a cell another zero holds. The game and the level solver
// both ask these functions, so they cannot disagree about where a zero goes.

// Why a straight slide ended.
enum class SlideStop {
    // On an end point, an intersection or an arrow.
    StopTile,
    // Before a cell without a tile.
    Gap,
    // Before a tile that has vanished.
    Hidden,
    // Before a trapdoor that has been crossed.
    UsedTrapdoor,
    // Before a cell another zero holds. An end point takes any number of zeros, so it never blocks.
    Zero,
    // After kLevelMaxSize - 1 cells.
    CellLimit,
};

struct Slide {
    // The tile the zero comes to rest on; none when the very first cell already stops it.
    std::optional<TileIndex> end;
    // The tiles slid over before the end, in order: the zero meets each one (a hazard breaks it, a
    // checkpoint refills it) and is on it for a moment.
    std::vector<TileIndex> passed;
    // The one-shot tiles (usesType One, trapdoors among them) that the slide leaves used for the rest of
    // the play: those of `passed` and the end.
    std::vector<TileIndex> usedTiles;
    SlideStop stop = SlideStop::Gap;
    // The held cell that stopped the slide, when stop is Zero.
    std::optional<Cell> blockingZero;
};

// One straight slide from `from` (which is not itself looked at). Every zero cell of `state` blocks,
// so a caller that moves a zero off a cell need not remove it first. `levelMaxSize` bounds the scan.
Slide ResolveSlide(const Board& board, const BoardState& state, const Cell& from, Direction direction,
                   int levelMaxSize = kLevelMaxSize);

// The state once the zero at `zeroIndex`, standing on `from`, has made `slide`: it holds the end cell,
// the slide's one-shot tiles are used, and every vanishing tile it has left (its start and the tiles it
// passed) is gone. A slide without an end changes nothing.
void ApplySlide(const Board& board, BoardState& state, std::size_t zeroIndex, const Cell& from,
                const Slide& slide);

// Whether the arrow at `arrow` pushes a zero that has just arrived on it, and where to: none when the
// arrow is a used one-shot arrow or when its first cell blocks (the zero then stays on it, free to be
// swiped away).
std::optional<Slide> ArrowPush(const Board& board, const BoardState& state, TileIndex arrow,
                               int levelMaxSize = kLevelMaxSize);

// The teleport destination of a zero that has come to rest on `tile` after leaving `cameFrom`: the tile's
// Static child, unless the zero has just come from there or another zero holds it.
std::optional<TileIndex> TeleportTarget(const Board& board, const BoardState& state, TileIndex tile,
                                        std::optional<TileIndex> cameFrom);

// The cell a shuttle carries a zero resting on `tile` to: its other end, from wherever it stands now.
// None when the tile is no shuttle, or while another zero holds the other end: the ride then waits and
// the zero is free to be swiped away.
std::optional<Cell> RideEnd(const Board& board, const BoardState& state, TileIndex tile);

// A whole move, as a solver needs it: the swipe's slide, then every push of an arrow the zero lands on,
// every ride of a shuttle and every teleport it rests on, until it comes to rest for good. Along every leg
// the zero calls platforms; a called platform is in place for the legs after its own.
struct MoveLeg {
    // A ride carries the zero over the board with its tile: it meets no tile on the way, and `from` and
    // `to` are the shuttle itself.
    enum class Kind { Swipe, ArrowPush, Teleport, Ride };
    Kind kind = Kind::Swipe;
    // The tile the leg starts on; none only for a swipe of a zero standing off the board.
    std::optional<TileIndex> from;
    TileIndex to = 0;
    // The tiles slid over between the two; none for a teleport or a ride.
    std::vector<TileIndex> passed;
    // The platforms the zero called on this leg, in order (rules/platform_rules.h).
    std::vector<TileIndex> platforms;
    // An arrow's push only: the platform the zero waited for on the arrow before it was pushed.
    std::optional<TileIndex> awaitedPlatform;
};

struct MoveResult {
    // False when the swipe moves nothing; `after` is then the state given.
    bool moved = false;
    std::vector<MoveLeg> legs;
    // Arrows (or teleports) send the zero round for ever: it never comes to rest and the player cannot
    // steer it again. `after` is the state where the round was found to repeat.
    bool endless = false;
    // A leg after the first slid where a platform called earlier in the move was still on its way: the
    // game's timing decides that leg, not these rules.
    bool meetsMovingPlatform = false;
    BoardState after;
};

// How a zero came to rest on a tile: the leg that carries it on depends on it.
struct Arrival {
    TileIndex tile = 0;
    // The tile the leg that brought the zero here started on: a teleport does not send it straight back.
    std::optional<TileIndex> cameFrom;
    // The tile had not been used when the zero arrived: only then does an arrow push.
    bool fresh = true;
};

// The leg that carries a zero on from where it came to rest, and what it takes to make it.
struct Onward {
    MoveLeg leg;
    // An arrow's push: the slide it makes.
    Slide push;
    // A ride: the cell the shuttle carries the zero to.
    Cell rideEnd;
};

// The leg after `arrival`, as every move takes it: an arrow pushes (once per arrival, and a used one-shot
// arrow not at all), a shuttle gives a ride, a teleport carries the zero to its far end. None when the zero
// comes to rest for good: an end point, an arrow whose first cell blocks, a ride that waits, a teleport
// that cannot carry it, or any other tile. `state` is left as it is: applying the leg is the caller's.
std::optional<Onward> OnwardLeg(const Board& board, const BoardState& state, const Arrival& arrival,
                                int levelMaxSize = kLevelMaxSize);

// The move the zero at `zeroIndex` makes when swiped in `direction` from rest. Hazards on the way are the
// caller's to judge from the legs' tiles: a hazard breaks the zero in the game.
MoveResult ResolveMove(const Board& board, const BoardState& state, std::size_t zeroIndex,
                       Direction direction, int levelMaxSize = kLevelMaxSize);
