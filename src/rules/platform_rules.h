#pragma once

#include <optional>
#include <vector>

#include "rules/board_model.h"
#include "rules/direction.h"
#include "rules/rule_constants.h"
#include "rules/slide_rules.h"

// Platforms: a tile that is the child of another tile and makes one move, from where it was laid out to
// its place (`BoardTile::platformTo`), when the zero being steered calls it. Every moment the zero looks at
// the tile one cell ahead of it in the way it is going (the tile under it when it rests) and calls that
// tile's platform. So a sliding zero calls the platforms of every tile it comes up to, and of the tile
// beyond the one it stops on; a resting zero, just chosen or just arrived, the platform of its own tile.

// How long a platform takes to make its move: across at its own height, then settling into its place.
inline constexpr float kPlatformMoveSeconds = 0.2f + 0.5f;

// The platform called by a zero nearest to `cell` and going `direction` (None: at rest): the child of the
// tile standing one cell ahead, when that child is a platform that has not moved yet.
std::optional<TileIndex> CalledPlatform(const Board& board, const BoardState& state, const Cell& cell,
                                        Direction direction);

// The platforms called, in order and each once, by a zero that slides from `from` to `to` in `direction`
// and comes to rest there. They are looked up on the board as the slide began: the slide was settled when
// it started, so a platform called on the way is not yet in place for it.
std::vector<TileIndex> PlatformsCalledOnSlide(const Board& board, const BoardState& state, const Cell& from,
                                              const Cell& to, Direction direction);

// The platform an arrow carries as its child when the zero's arrival on it has only just called it: the
// zero waits on the arrow until the platform is in place (kPlatformMoveSeconds), and only then is pushed.
std::optional<TileIndex> PlatformAwaited(const Board& board, TileIndex arrow,
                                         const std::vector<TileIndex>& calledOnArrival);

// Every platform called has made its move: it stands at its place from now on.
void PlacePlatforms(BoardState& state, const std::vector<TileIndex>& platforms);

// Whether a slide from `from` in `direction` looked at the place of one of `moving`, platforms that are
// still on their way there: the game would have seen a gap where the rules see floor, or the other way
// round, so such a slide cannot be told for sure.
bool SlideMeetsMovingPlatform(const Board& board, const Cell& from, Direction direction, const Slide& slide,
                              const std::vector<TileIndex>& moving);
