#include "rules/platform_rules.h"

#include <algorithm>

std::optional<TileIndex> CalledPlatform(const Board& board, const BoardState& state, const Cell& cell,
                                        Direction direction) {
    if (board.Platforms().empty()) return std::nullopt;
    const std::optional<TileIndex> ahead = TileAt(board, state, Step(cell, direction));
    if (!ahead) return std::nullopt;
    const std::optional<TileIndex> child = board.Tile(*ahead).child;
    if (!child || *child >= board.Size() || !board.Tile(*child).platformTo || state.IsMoved(*child))
        return std::nullopt;
    return child;
}

std::vector<TileIndex> PlatformsCalledOnSlide(const Board& board, const BoardState& state, const Cell& from,
                                              const Cell& to, Direction direction) {
    std::vector<TileIndex> called;
    if (board.Platforms().empty()) return called;
    const auto call = [&](const Cell& cell, Direction heading) {
        const std::optional<TileIndex> platform = CalledPlatform(board, state, cell, heading);
        if (platform && std::find(called.begin(), called.end(), *platform) == called.end())
            called.push_back(*platform);
    };
    // A slide runs straight, so `to` lies a whole number of steps from `from`; the bound only guards a
    // caller that passes cells off the line.
    Cell cell = from;
    for (int step = 0; step < kLevelMaxSize && direction != Direction::None; ++step) {
        call(cell, direction);
        if (cell == to) break;
        cell = Step(cell, direction);
    }
    call(to, Direction::None);
    return called;
}

std::optional<TileIndex> PlatformAwaited(const Board& board, TileIndex arrow,
                                         const std::vector<TileIndex>& calledOnArrival) {
    const BoardTile& tile = board.Tile(arrow);
    if (tile.type != TileType::Auto || !tile.child) return std::nullopt;
    if (std::find(calledOnArrival.begin(), calledOnArrival.end(), *tile.child) == calledOnArrival.end())
        return std::nullopt;
    return tile.child;
}

void PlacePlatforms(BoardState& state, const std::vector<TileIndex>& platforms) {
    for (const TileIndex platform : platforms) state.SetMoved(platform);
}

bool SlideMeetsMovingPlatform(const Board& board, const Cell& from, Direction direction, const Slide& slide,
                              const std::vector<TileIndex>& moving) {
    if (moving.empty()) return false;
    // The cells the slide went over and the one that stopped it short, if one did.
    std::size_t looked = slide.passed.size() + (slide.end ? 1 : 0);
    if (slide.stop != SlideStop::StopTile && slide.stop != SlideStop::CellLimit) ++looked;
    for (std::size_t step = 1; step <= looked; ++step) {
        const Cell cell = Step(from, direction, static_cast<int>(step));
        for (const TileIndex platform : moving)
            if (*board.Tile(platform).platformTo == cell) return true;
    }
    return false;
}
