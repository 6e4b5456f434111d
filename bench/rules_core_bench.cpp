// The sliding rules as a level solver calls them: a long straight slide, and a whole move through a ring of
// arrows that the loop guard has to catch.
#include <benchmark/benchmark.h>

#include <vector>

#include "rules/slide_rules.h"

namespace {

BoardTile Tile(Cell cell, TileType type = TileType::Regular, Direction direction = Direction::Right) {
    BoardTile tile;
    tile.cell = cell;
    tile.type = type;
    tile.direction = direction;
    return tile;
}

// One row of `length` floor tiles with a zero at its start.
Board Row(int length) {
    std::vector<BoardTile> tiles;
    tiles.reserve(static_cast<std::size_t>(length));
    for (int z = 0; z < length; ++z) tiles.push_back(Tile({0, 0, z}));
    return Board(tiles);
}

void BM_SlideAlongARow(benchmark::State& state) {
    const Board board = Row(static_cast<int>(state.range(0)));
    BoardState start;
    start.zeroCells.push_back({0, 0, 0});
    for (auto _ : state) {
        const Slide slide = ResolveSlide(board, start, start.zeroCells[0], Direction::Right);
        benchmark::DoNotOptimize(slide.end);
    }
}
BENCHMARK(BM_SlideAlongARow)->Arg(8)->Arg(99);

// A square ring of arrows, each pushing on to the next corner, entered from a spawn beside it: the zero
// goes round for ever and the move has to say so.
void BM_MoveRoundARingOfArrows(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<BoardTile> tiles;
    for (int x = 0; x < side; ++x) {
        for (int z = 0; z < side; ++z) {
            if (x != 0 && x != side - 1 && z != 0 && z != side - 1) continue;
            const Cell cell{x, 0, z + 1};
            BoardTile tile = Tile(cell);
            if (x == 0 && z == 0) tile = Tile(cell, TileType::Auto, Direction::Right);
            if (x == 0 && z == side - 1) tile = Tile(cell, TileType::Auto, Direction::Down);
            if (x == side - 1 && z == side - 1) tile = Tile(cell, TileType::Auto, Direction::Left);
            if (x == side - 1 && z == 0) tile = Tile(cell, TileType::Auto, Direction::Up);
            tiles.push_back(tile);
        }
    }
    tiles.push_back(Tile({0, 0, 0}, TileType::SpawnPoint));
    const Board board(tiles);
    const BoardState start = StartState(board);
    for (auto _ : state) {
        const MoveResult move = ResolveMove(board, start, 0, Direction::Right);
        if (!move.endless) state.SkipWithError("the ring let the zero rest");
        benchmark::DoNotOptimize(move.endless);
    }
}
BENCHMARK(BM_MoveRoundARingOfArrows)->Arg(4)->Arg(12);

}  // namespace
