#include "rules/slide_rules.h"

#include <algorithm>
#include <utility>

#include "rules/platform_rules.h"

namespace {

bool StopsOnItself(TileType type) {
    return type == TileType::EndPoint || type == TileType::Intersection || type == TileType::Auto;
}

// The platforms the zero calls on `leg`, which brought it from `from` going `direction` to rest: from now
// on they stand at their places, and until a wait lets them settle they are still moving.
void CallPlatforms(const Board& board, BoardState& state, MoveLeg& leg, const Cell& from, Direction direction,
                   std::vector<TileIndex>& moving) {
    leg.platforms = PlatformsCalledOnSlide(board, state, from, CellOf(board, state, leg.to), direction);
    PlacePlatforms(state, leg.platforms);
    moving.insert(moving.end(), leg.platforms.begin(), leg.platforms.end());
}

void NoteUse(const Board& board, TileIndex index, Slide& slide) {
    if (board.Tile(index).usesType == TileUsesType::One) slide.usedTiles.push_back(index);
}

// Platforms that have made their move count too: a platform put in place can change a round's path.
std::size_t FlagCount(const BoardState& state) {
    return static_cast<std::size_t>(std::count(state.usedTiles.begin(), state.usedTiles.end(), true) +
                                    std::count(state.hiddenTiles.begin(), state.hiddenTiles.end(), true) +
                                    std::count(state.movedTiles.begin(), state.movedTiles.end(), true));
}

}  // namespace

Slide ResolveSlide(const Board& board, const BoardState& state, const Cell& from, Direction direction,
                   int levelMaxSize) {
    Slide slide;
    if (direction == Direction::None) return slide;
    const auto finish = [&](SlideStop stop) {
        slide.stop = stop;
        if (!slide.passed.empty()) {
            slide.end = slide.passed.back();
            slide.passed.pop_back();
        }
        slide.usedTiles.clear();
        for (TileIndex index : slide.passed) NoteUse(board, index, slide);
        if (slide.end) NoteUse(board, *slide.end, slide);
        return slide;
    };
    for (int i = 1; i < levelMaxSize; ++i) {
        const Cell cell = Step(from, direction, i);
        const std::optional<TileIndex> index = TileAt(board, state, cell);
        if (!index) return finish(SlideStop::Gap);
        if (state.IsHidden(*index)) return finish(SlideStop::Hidden);
        const BoardTile& tile = board.Tile(*index);
        const bool held = state.IsHeld(cell);
        // A held intersection or arrow would put two zeros in one cell; only an end point takes several.
        if (held && tile.type != TileType::EndPoint) {
            slide.blockingZero = cell;
            return finish(SlideStop::Zero);
        }
        if (tile.type == TileType::Trapdoor && state.IsUsed(*index)) return finish(SlideStop::UsedTrapdoor);
        // Room for most slides at once, rather than growing a cell at a time.
        if (slide.passed.empty()) slide.passed.reserve(16);
        slide.passed.push_back(*index);
        if (StopsOnItself(tile.type)) return finish(SlideStop::StopTile);
    }
    return finish(SlideStop::CellLimit);
}

void ApplySlide(const Board& board, BoardState& state, std::size_t zeroIndex, const Cell& from,
                const Slide& slide) {
    if (!slide.end || zeroIndex >= state.zeroCells.size()) return;
    state.zeroCells[zeroIndex] = CellOf(board, state, *slide.end);
    for (TileIndex index : slide.usedTiles) state.SetUsed(index);
    if (const auto start = TileAt(board, state, from); start && board.Tile(*start).vanishes)
        state.SetHidden(*start);
    for (TileIndex index : slide.passed)
        if (board.Tile(index).vanishes) state.SetHidden(index);
}

std::optional<Slide> ArrowPush(const Board& board, const BoardState& state, TileIndex arrow,
                               int levelMaxSize) {
    if (board.Tile(arrow).type != TileType::Auto) return std::nullopt;
    std::optional<Onward> onward =
        OnwardLeg(board, state, {arrow, std::nullopt, !state.IsUsed(arrow)}, levelMaxSize);
    if (!onward) return std::nullopt;
    return std::move(onward->push);
}

std::optional<TileIndex> TeleportTarget(const Board& board, const BoardState& state, TileIndex tile,
                                        std::optional<TileIndex> cameFrom) {
    const std::optional<TileIndex> child = board.Tile(tile).child;
    if (!child || *child >= board.Size() || child == cameFrom) return std::nullopt;
    const BoardTile& destination = board.Tile(*child);
    if (destination.behaviourType != TileBehaviourType::Static || state.IsHidden(*child)) return std::nullopt;
    if (state.IsHeld(CellOf(board, state, *child))) return std::nullopt;
    return child;
}

std::optional<Cell> RideEnd(const Board& board, const BoardState& state, TileIndex tile) {
    const BoardTile& shuttle = board.Tile(tile);
    if (!shuttle.rideTo || state.IsHidden(tile)) return std::nullopt;
    const Cell there = state.IsMoved(tile) ? shuttle.cell : *shuttle.rideTo;
    if (state.IsHeld(there)) return std::nullopt;
    return there;
}

std::optional<Onward> OnwardLeg(const Board& board, const BoardState& state, const Arrival& arrival,
                                int levelMaxSize) {
    const TileIndex rest = arrival.tile;
    const BoardTile& tile = board.Tile(rest);
    if (tile.type == TileType::EndPoint) return std::nullopt;
    Onward onward;
    if (tile.type == TileType::Auto) {
        if (!arrival.fresh) return std::nullopt;
        onward.push = ResolveSlide(board, state, CellOf(board, state, rest), tile.direction, levelMaxSize);
        if (!onward.push.end) return std::nullopt;
        onward.leg = {MoveLeg::Kind::ArrowPush, rest, *onward.push.end, onward.push.passed, {}, {}};
        return onward;
    }
    if (tile.rideTo) {
        // One ride per arrival: carried to the far end, the zero rests there on the same tile.
        const std::optional<Cell> there = RideEnd(board, state, rest);
        if (!there) return std::nullopt;
        onward.leg = {MoveLeg::Kind::Ride, rest, rest, {}, {}, {}};
        onward.rideEnd = *there;
        return onward;
    }
    const std::optional<TileIndex> target = TeleportTarget(board, state, rest, arrival.cameFrom);
    if (!target) return std::nullopt;
    onward.leg = {MoveLeg::Kind::Teleport, rest, *target, {}, {}, {}};
    return onward;
}

MoveResult ResolveMove(const Board& board, const BoardState& state, std::size_t zeroIndex,
                       Direction direction, int levelMaxSize) {
    MoveResult result;
    result.after = state;
    if (zeroIndex >= state.zeroCells.size()) return result;
    BoardState& now = result.after;

    const Cell start = now.zeroCells[zeroIndex];
    Slide swipe = ResolveSlide(board, now, start, direction, levelMaxSize);
    if (!swipe.end) return result;
    result.moved = true;
    const std::optional<TileIndex> swipedFrom = TileAt(board, now, start);
    ApplySlide(board, now, zeroIndex, start, swipe);
    result.legs.push_back({MoveLeg::Kind::Swipe, swipedFrom, *swipe.end, std::move(swipe.passed), {}, {}});
    std::vector<TileIndex> movingPlatforms;
    CallPlatforms(board, now, result.legs.back(), start, direction, movingPlatforms);

    // A round of arrows or teleports repeats once the zero reaches a tile it has already rested on
    // without anything having been used or gone in between.
    std::vector<TileIndex> restedOn;
    std::size_t flags = FlagCount(now);
    std::optional<TileIndex> cameFrom = result.legs.back().from;
    TileIndex rest = *swipe.end;
    bool arrivedFresh = !state.IsUsed(rest);
    for (;;) {
        if (board.Tile(rest).type == TileType::EndPoint) break;
        if (std::find(restedOn.begin(), restedOn.end(), rest) != restedOn.end()) {
            result.endless = true;
            break;
        }
        restedOn.push_back(rest);

        std::optional<Onward> onward = OnwardLeg(board, now, {rest, cameFrom, arrivedFresh}, levelMaxSize);
        if (!onward) break;
        result.legs.push_back(std::move(onward->leg));
        MoveLeg& leg = result.legs.back();
        if (leg.kind == MoveLeg::Kind::ArrowPush) {
            // Waiting on the arrow for its platform lets every platform called so far settle.
            leg.awaitedPlatform = PlatformAwaited(board, rest, result.legs[result.legs.size() - 2].platforms);
            if (leg.awaitedPlatform) movingPlatforms.clear();
            const Cell at = CellOf(board, now, rest);
            const Direction pushed = board.Tile(rest).direction;
            if (SlideMeetsMovingPlatform(board, at, pushed, onward->push, movingPlatforms))
                result.meetsMovingPlatform = true;
            arrivedFresh = !now.IsUsed(leg.to);
            ApplySlide(board, now, zeroIndex, at, onward->push);
            CallPlatforms(board, now, leg, at, pushed, movingPlatforms);
        } else if (leg.kind == MoveLeg::Kind::Ride) {
            now.ToggleMoved(rest);
            now.zeroCells[zeroIndex] = onward->rideEnd;
            CallPlatforms(board, now, leg, onward->rideEnd, Direction::None, movingPlatforms);
            break;
        } else {
            arrivedFresh = !now.IsUsed(leg.to);
            now.zeroCells[zeroIndex] = CellOf(board, now, leg.to);
            if (board.Tile(leg.to).usesType == TileUsesType::One) now.SetUsed(leg.to);
            if (board.Tile(rest).vanishes) now.SetHidden(rest);
            CallPlatforms(board, now, leg, now.zeroCells[zeroIndex], Direction::None, movingPlatforms);
        }
        cameFrom = rest;
        rest = leg.to;
        if (const std::size_t changed = FlagCount(now); changed != flags) {
            flags = changed;
            restedOn.clear();
        }
    }
    return result;
}
