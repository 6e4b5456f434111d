/*
 * Checks that a stage written as text becomes the board the rules work on. BoardOf parses the text
 * and converts it; one test then reads single tiles of the board, and the other plays a move on
 * it.
 */
#include "board/stage_board.h"

#include <gtest/gtest.h>

#include "board/stage_file.h"
#include "rules/slide_rules.h"

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. If parsing fails
// it gives an empty board.
Board BoardOf(const std::string& text) {
    const StageParse parse = ParseStage(text, "Level001.stage");
    EXPECT_TRUE(parse.errors.empty());
    return parse.stage ? BoardOfStage(*parse.stage) : Board();
}

TEST(StageBoardTest, TheRulesSeeAStageAsItsFileLaysItOutAtTheStartOfAPlay) {
    const Board board = BoardOf(
        "legend r Auto behaviour=RotatingArrow directions=Up,Right\n"
        "legend b Regular behaviour=Blinking blinksTo=Hazard delay=1\n"
        "legend a Regular child=2,4\n"
        "legend h Regular doesHide=yes\n"
        "legend q Regular doesHide=yes effects=no\n"
        "legend p Portable behaviour=Portable move=-1,0\n"
        "|SarbT\n"
        "|hq  p\n"
        "|  E.v\n");
    // x is the row and z the column. A cell without a tile makes value() throw, which fails the
    // test.
    const auto at = [&](int x, int z) { return board.Tile(board.TileAt({x, 0, z}).value()); };
    EXPECT_EQ(at(0, 0).type, TileType::SpawnPoint);
    EXPECT_EQ(at(0, 1).child, board.TileAt({2, 0, 4}));
    // Tiles that change over time are read as they begin: the arrow on its first direction, the
    // blinking tile as Regular.
    EXPECT_EQ(at(0, 2).direction, Direction::Up);
    EXPECT_EQ(at(0, 3).type, TileType::Regular);
    EXPECT_EQ(at(0, 4).usesType, TileUsesType::One);
    // Hiding goes with a tile's effects: without them it stays.
    EXPECT_TRUE(at(1, 0).vanishes);
    EXPECT_FALSE(at(1, 1).vanishes);
    EXPECT_EQ(at(1, 4).behaviourType, TileBehaviourType::Portable);
    EXPECT_EQ(at(2, 4).type, TileType::Auto);
    EXPECT_EQ(at(2, 4).direction, Direction::Down);
    EXPECT_FALSE(board.TileAt({1, 0, 2}).has_value());
}

TEST(StageBoardTest, ATeleportPairOfAStageFileCarriesTheZeroAcross) {
    const Board board = BoardOf(
        "legend a Regular child=2,2\n"
        "|Sa\n"
        "|\n"
        "|  .E\n");
    // The zero starts on the spawn point, stops before the gap and comes out by the end point.
    const MoveResult move = ResolveMove(board, StartState(board), 0, Direction::Right);
    // The zero stops on the child tile at 2,2 and does not slide on to the end point at 2,3.
    EXPECT_EQ(move.after.zeroCells.at(0), (Cell{2, 0, 2}));
}

}  // namespace
