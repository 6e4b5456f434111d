#include "rules/slide_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/rules/rules_board.h"

namespace {

struct SlideCase {
    const char* name;
    std::vector<std::string> board;
    // The zero that slides, from its cell, and the direction.
    std::size_t zero;
    Direction direction;
    // Where it ends (column of row 0, or none) and why.
    std::optional<int> endColumn;
    SlideStop stop;
    // Set up before the slide: tiles of row 0, by column, already used or gone.
    std::vector<int> usedColumns = {};
    std::vector<int> hiddenColumns = {};
};

TEST(SlideRulesTest, EachSlideEndsWhereTheBoardStopsIt) {
    const SlideCase cases[] = {
        {"floor to the edge of the board", {"S....."}, 0, Direction::Right, 5, SlideStop::Gap},
        {"another zero at 3", {"S..Z.."}, 0, Direction::Right, 2, SlideStop::Zero},
        {"a zero in the end point at 3 does not block it",
         {"S..e.."},
         0,
         Direction::Right,
         3,
         SlideStop::StopTile},
        {"a zero on the intersection at 3 blocks it", {"S..i.."}, 0, Direction::Right, 2, SlideStop::Zero},
        {"a zero on the arrow at 3 blocks it", {"S..a.."}, 0, Direction::Right, 2, SlideStop::Zero},
        {"an intersection stops it on itself", {"S..I.."}, 0, Direction::Right, 3, SlideStop::StopTile},
        {"an arrow stops it on itself, whichever way it points",
         {"S..<.."},
         0,
         Direction::Right,
         3,
         SlideStop::StopTile},
        {"an unused trapdoor is crossed", {"S.T..."}, 0, Direction::Right, 5, SlideStop::Gap},
        {"a used trapdoor stops it before", {"S.T..."}, 0, Direction::Right, 1, SlideStop::UsedTrapdoor, {2}},
        {"a hazard does not stop it", {"S.H..."}, 0, Direction::Right, 5, SlideStop::Gap},
        {"a hidden tile at 4 stops it at 3", {"S....."}, 0, Direction::Right, 3, SlideStop::Hidden, {}, {4}},
        {"a gap in the first cell: no slide", {"S ...."}, 0, Direction::Right, std::nullopt, SlideStop::Gap},
        {"a zero in the first cell: no slide",
         {"SZ...."},
         0,
         Direction::Right,
         std::nullopt,
         SlideStop::Zero},
        {"None moves nothing", {"S....."}, 0, Direction::None, std::nullopt, SlideStop::Gap},
        {"the other way", {"..S..."}, 0, Direction::Left, 0, SlideStop::Gap},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        RulesBoard drawn = DrawBoard(c.board);
        for (int column : c.usedColumns) drawn.state.SetUsed(TileAtCell(drawn.board, 0, column));
        for (int column : c.hiddenColumns) drawn.state.SetHidden(TileAtCell(drawn.board, 0, column));
        const Slide slide =
            ResolveSlide(drawn.board, drawn.state, drawn.state.zeroCells[c.zero], c.direction);
        EXPECT_EQ(slide.stop, c.stop);
        if (c.endColumn) {
            ASSERT_TRUE(slide.end.has_value());
            EXPECT_EQ(drawn.board.Tile(*slide.end).cell, (Cell{0, 0, *c.endColumn}));
        } else {
            EXPECT_FALSE(slide.end.has_value());
        }
    }
}

TEST(SlideRulesTest, ASlideTellsWhatItPassesWhichZeroBlocksItAndWhatItUsesUp) {
    // Down the first column: floor, trapdoor, hazard, floor, then a zero.
    RulesBoard drawn = DrawBoard({"S", ".", "T", "H", ".", "Z"});
    const Slide slide = ResolveSlide(drawn.board, drawn.state, drawn.state.zeroCells[0], Direction::Down);
    ASSERT_TRUE(slide.end.has_value());
    EXPECT_EQ(*slide.end, TileAtCell(drawn.board, 4, 0));
    EXPECT_EQ(slide.passed,
              (std::vector<TileIndex>{TileAtCell(drawn.board, 1, 0), TileAtCell(drawn.board, 2, 0),
                                      TileAtCell(drawn.board, 3, 0)}));
    EXPECT_EQ(slide.usedTiles, std::vector<TileIndex>{TileAtCell(drawn.board, 2, 0)});
    EXPECT_EQ(slide.blockingZero, (Cell{5, 0, 0}));

    ApplySlide(drawn.board, drawn.state, 0, drawn.state.zeroCells[0], slide);
    EXPECT_EQ(drawn.state.zeroCells[0], (Cell{4, 0, 0}));
    EXPECT_TRUE(drawn.state.IsUsed(TileAtCell(drawn.board, 2, 0)));
    // Back up: the trapdoor crossed on the way down now stops the zero before it.
    const Slide back = ResolveSlide(drawn.board, drawn.state, drawn.state.zeroCells[0], Direction::Up);
    EXPECT_EQ(back.end, TileAtCell(drawn.board, 3, 0));
    EXPECT_EQ(back.stop, SlideStop::UsedTrapdoor);
}

TEST(SlideRulesTest, ASlideCoversNinetyEightCellsAtMost) {
    const RulesBoard drawn = DrawBoard({"S" + std::string(119, '.')});
    const Slide slide = ResolveSlide(drawn.board, drawn.state, drawn.state.zeroCells[0], Direction::Right);
    ASSERT_TRUE(slide.end.has_value());
    EXPECT_EQ(drawn.board.Tile(*slide.end).cell, (Cell{0, 0, 98}));
    EXPECT_EQ(slide.stop, SlideStop::CellLimit);
    EXPECT_EQ(slide.passed.size(), 97u);
}

TEST(SlideRulesTest, ArrowsPushOnceAndMayStandInTheWay) {
    struct PushCase {
        const char* name;
        std::vector<std::string> board;
        // The arrow's column in row 0, and where it sends a zero that has just arrived.
        int arrowColumn;
        std::optional<int> endColumn;
        bool arrowUsed = false;
    };
    const PushCase cases[] = {
        {"an arrow sends the zero on its way", {"S.>..."}, 2, 5},
        {"an arrow pointing at a gap pushes nothing", {"S.> .."}, 2, std::nullopt},
        {"an arrow pointing at a zero pushes nothing", {"S.>Z.."}, 2, std::nullopt},
        {"a used arrow pushes nothing", {"S.>..."}, 2, std::nullopt, true},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        RulesBoard drawn = DrawBoard(c.board);
        const TileIndex arrow = TileAtCell(drawn.board, 0, c.arrowColumn);
        if (c.arrowUsed) drawn.state.SetUsed(arrow);
        const std::optional<Slide> push = ArrowPush(drawn.board, drawn.state, arrow);
        if (c.endColumn) {
            ASSERT_TRUE(push.has_value());
            EXPECT_EQ(push->end, TileAtCell(drawn.board, 0, *c.endColumn));
        } else {
            EXPECT_FALSE(push.has_value());
        }
    }
}

struct MoveCase {
    const char* name;
    std::vector<std::string> board;
    Direction direction;
    // Where the zero comes to rest (row, column), and how.
    Cell rest;
    std::vector<MoveLeg::Kind> legs;
    bool endless = false;
    // Tiles of one kind made one-shot before the move.
    TileType oneShot = TileType::Regular;
};

TEST(SlideRulesTest, AMoveFollowsArrowsAndTeleportsUntilTheZeroRests) {
    using K = MoveLeg::Kind;
    const MoveCase cases[] = {
        {"a plain slide", {"S...E"}, Direction::Right, {0, 0, 4}, {K::Swipe}},
        {"an arrow turns the slide down the column",
         {"S..v", "   .", "   E"},
         Direction::Right,
         {2, 0, 3},
         {K::Swipe, K::ArrowPush}},
        {"arrows in a row hand the zero on",
         {"S.>.v", "    .", "    ."},
         Direction::Right,
         {2, 0, 4},
         {K::Swipe, K::ArrowPush, K::ArrowPush}},
        {"a blocked arrow keeps the zero, which can be swiped away",
         {"S.> "},
         Direction::Right,
         {0, 0, 2},
         {K::Swipe}},
        {"two arrows facing each other send the zero round for ever",
         {"S>.<"},
         Direction::Right,
         {0, 0, 1},
         {K::Swipe, K::ArrowPush, K::ArrowPush},
         true},
        {"one-shot arrows facing each other push once each",
         {"S>.<"},
         Direction::Right,
         {0, 0, 1},
         {K::Swipe, K::ArrowPush, K::ArrowPush},
         false,
         TileType::Auto},
        {"an arrow pushes onto an end point with a zero already in it",
         {"S.>e"},
         Direction::Right,
         {0, 0, 3},
         {K::Swipe, K::ArrowPush}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        RulesBoard drawn = DrawBoard(c.board);
        if (c.oneShot != TileType::Regular) {
            std::vector<BoardTile> tiles = drawn.board.Tiles();
            for (BoardTile& tile : tiles)
                if (tile.type == c.oneShot) tile.usesType = TileUsesType::One;
            drawn.board = Board(tiles);
        }
        const MoveResult move = ResolveMove(drawn.board, drawn.state, 0, c.direction);
        EXPECT_TRUE(move.moved);
        EXPECT_EQ(move.endless, c.endless);
        EXPECT_EQ(move.after.zeroCells[0], c.rest);
        std::vector<MoveLeg::Kind> kinds;
        for (const MoveLeg& leg : move.legs) kinds.push_back(leg.kind);
        EXPECT_EQ(kinds, c.legs);
    }
}

TEST(SlideRulesTest, ATeleportMovesTheZeroOnlyWhenItsFarEndIsFree) {
    for (const bool farEndHeld : {false, true}) {
        SCOPED_TRACE(farEndHeld ? "far end held" : "far end free");
        RulesBoard drawn = DrawBoard({"S..", "   ", farEndHeld ? "  Z" : "  ."});
        std::vector<BoardTile> tiles = drawn.board.Tiles();
        tiles[TileAtCell(drawn.board, 0, 2)].child = TileAtCell(drawn.board, 2, 2);
        drawn.board = Board(tiles);
        const MoveResult move = ResolveMove(drawn.board, drawn.state, 0, Direction::Right);
        EXPECT_EQ(move.after.zeroCells[0], farEndHeld ? (Cell{0, 0, 2}) : (Cell{2, 0, 2}));
        EXPECT_EQ(move.legs.size(), farEndHeld ? 1u : 2u);
    }
}

TEST(SlideRulesTest, AVanishingTileIsGoneOnceTheZeroHasLeftIt) {
    RulesBoard drawn = DrawBoard({"V.V.."});
    drawn.state.zeroCells.push_back({0, 0, 0});
    const MoveResult move = ResolveMove(drawn.board, drawn.state, 0, Direction::Right);
    EXPECT_TRUE(move.after.IsHidden(TileAtCell(drawn.board, 0, 0)));
    EXPECT_TRUE(move.after.IsHidden(TileAtCell(drawn.board, 0, 2)));
    EXPECT_FALSE(move.after.IsHidden(TileAtCell(drawn.board, 0, 4)));
    const Slide back = ResolveSlide(drawn.board, move.after, move.after.zeroCells[0], Direction::Left);
    EXPECT_EQ(back.end, TileAtCell(drawn.board, 0, 3));
    EXPECT_EQ(back.stop, SlideStop::Hidden);
}

// The board with the tile at row 0, `column` turned into a shuttle whose other end is `otherEnd`.
Board WithShuttle(const Board& board, int column, Cell otherEnd) {
    std::vector<BoardTile> tiles = board.Tiles();
    tiles[TileAtCell(board, 0, column)].rideTo = otherEnd;
    return Board(tiles);
}

TEST(SlideRulesTest, AZeroRestingOnAShuttleRidesItToTheOtherEnd) {
    using K = MoveLeg::Kind;
    struct RideCase {
        const char* name;
        std::vector<std::string> board;
        // The shuttle, on row 0, and its other end.
        int shuttleColumn;
        Cell otherEnd;
        Direction direction;
        Cell rest;
        std::vector<MoveLeg::Kind> legs;
    };
    const RideCase cases[] = {
        {"a zero that stops on the shuttle rides it",
         {"S.. "},
         2,
         {0, 0, 5},
         Direction::Right,
         {0, 0, 5},
         {K::Swipe, K::Ride}},
        {"a ride can cross the rows",
         {"S.. "},
         2,
         {1, 0, 2},
         Direction::Right,
         {1, 0, 2},
         {K::Swipe, K::Ride}},
        {"a zero sliding over the shuttle only passes it",
         {"S...E"},
         2,
         {1, 0, 2},
         Direction::Right,
         {0, 0, 4},
         {K::Swipe}},
        {"the ride waits while another zero holds the other end",
         {"S..  Z"},
         2,
         {0, 0, 5},
         Direction::Right,
         {0, 0, 2},
         {K::Swipe}},
        {"an arrow that pushes the zero onto the shuttle hands it on to the ride",
         {"S>.  "},
         2,
         {0, 0, 4},
         Direction::Right,
         {0, 0, 4},
         {K::Swipe, K::ArrowPush, K::Ride}},
        {"an end point on the shuttle keeps the zero",
         {"S.E "},
         2,
         {0, 0, 5},
         Direction::Right,
         {0, 0, 2},
         {K::Swipe}},
    };
    for (const RideCase& c : cases) {
        SCOPED_TRACE(c.name);
        RulesBoard drawn = DrawBoard(c.board);
        drawn.board = WithShuttle(drawn.board, c.shuttleColumn, c.otherEnd);
        const MoveResult move = ResolveMove(drawn.board, drawn.state, 0, c.direction);
        EXPECT_TRUE(move.moved);
        EXPECT_FALSE(move.endless);
        EXPECT_EQ(move.after.zeroCells[0], c.rest);
        std::vector<MoveLeg::Kind> kinds;
        for (const MoveLeg& leg : move.legs) kinds.push_back(leg.kind);
        EXPECT_EQ(kinds, c.legs);
        if (!move.legs.empty() && move.legs.back().kind == K::Ride) {
            EXPECT_TRUE(move.legs.back().passed.empty());
        }
    }
}

TEST(SlideRulesTest, AShuttleStaysAtTheEndItCarriedTheZeroTo) {
    // The shuttle rides between columns 2 and 4.
    RulesBoard drawn = DrawBoard({"S..  .E"});
    drawn.board = WithShuttle(drawn.board, 2, {0, 0, 4});
    const TileIndex shuttle = TileAtCell(drawn.board, 0, 2);
    const MoveResult ride = ResolveMove(drawn.board, drawn.state, 0, Direction::Right);
    ASSERT_EQ(ride.after.zeroCells[0], (Cell{0, 0, 4}));
    EXPECT_TRUE(ride.after.IsMoved(shuttle));
    EXPECT_EQ(CellOf(drawn.board, ride.after, shuttle), (Cell{0, 0, 4}));
    // The laid-out cell is a gap now, and the shuttle is the floor of its new cell.
    EXPECT_EQ(TileAt(drawn.board, ride.after, {0, 0, 2}), std::nullopt);
    EXPECT_EQ(TileAt(drawn.board, ride.after, {0, 0, 4}), shuttle);
    EXPECT_FALSE(ResolveMove(drawn.board, ride.after, 0, Direction::Left).moved);

    // Off it and back again: the shuttle carries the zero back to where it was laid out.
    const MoveResult off = ResolveMove(drawn.board, ride.after, 0, Direction::Right);
    EXPECT_EQ(off.after.zeroCells[0], (Cell{0, 0, 6}));
    EXPECT_TRUE(off.after.IsMoved(shuttle));
    const MoveResult back = ResolveMove(drawn.board, off.after, 0, Direction::Left);
    EXPECT_EQ(back.after.zeroCells[0], (Cell{0, 0, 2}));
    EXPECT_FALSE(back.after.IsMoved(shuttle));
    std::vector<MoveLeg::Kind> kinds;
    for (const MoveLeg& leg : back.legs) kinds.push_back(leg.kind);
    EXPECT_EQ(kinds, (std::vector<MoveLeg::Kind>{MoveLeg::Kind::Swipe, MoveLeg::Kind::Ride}));
}

TEST(SlideRulesTest, ABlockedSwipeMovesNothing) {
    const RulesBoard drawn = DrawBoard({"SZ"});
    const MoveResult move = ResolveMove(drawn.board, drawn.state, 0, Direction::Right);
    EXPECT_FALSE(move.moved);
    EXPECT_TRUE(move.legs.empty());
    EXPECT_EQ(move.after.zeroCells, drawn.state.zeroCells);
}

TEST(SlideRulesTest, TheLegAfterAnArrivalIsTheRestingTilesOwn) {
    using K = MoveLeg::Kind;
    const struct {
        const char* name;
        std::string row;
        // The tile arrived on, its link and a shuttle's far end, in row 0.
        int arrival;
        std::optional<int> child;
        std::optional<int> rideTo;
        std::optional<int> cameFrom;
        bool fresh;
        // The leg that follows, and the column it ends on (a ride: where it carries the zero).
        std::optional<K> kind;
        int endColumn;
    } cases[] = {
        {"an arrow pushes a zero that has just arrived", "S>..", 1, {}, {}, {}, true, K::ArrowPush, 3},
        {"an arrow that was used when the zero arrived keeps it", "S>..", 1, {}, {}, {}, false, {}, 0},
        {"a linked arrow pushes, it does not teleport", "S>.. .", 1, 5, {}, {}, true, K::ArrowPush, 3},
        {"a linked floor tile teleports", "S.  .", 1, 4, {}, {}, true, K::Teleport, 4},
        {"a teleport does not send the zero back", "S.  .", 1, 4, {}, 4, true, {}, 0},
        {"a linked end point keeps the zero", "SE  .", 1, 4, {}, {}, true, {}, 0},
        {"a shuttle carries the zero to its far end", "S.  ", 1, {}, 3, {}, true, K::Ride, 3},
        {"a shuttle whose far end is held keeps the zero", "S.  Z", 1, {}, 4, {}, true, {}, 0},
        {"plain floor keeps the zero", "S..", 1, {}, {}, {}, true, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RulesBoard drawn = DrawBoard({c.row});
        std::vector<BoardTile> tiles = drawn.board.Tiles();
        const TileIndex arrival = TileAtCell(drawn.board, 0, c.arrival);
        if (c.child) tiles[arrival].child = TileAtCell(drawn.board, 0, *c.child);
        if (c.rideTo) tiles[arrival].rideTo = Cell{0, 0, *c.rideTo};
        const Board board(tiles);
        std::optional<TileIndex> cameFrom;
        if (c.cameFrom) cameFrom = TileAtCell(board, 0, *c.cameFrom);
        const std::optional<Onward> onward = OnwardLeg(board, drawn.state, {arrival, cameFrom, c.fresh});
        ASSERT_EQ(onward.has_value(), c.kind.has_value());
        if (!onward) continue;
        EXPECT_EQ(onward->leg.kind, *c.kind);
        EXPECT_EQ(onward->leg.from, arrival);
        const Cell end = c.kind == K::Ride ? onward->rideEnd : CellOf(board, drawn.state, onward->leg.to);
        EXPECT_EQ(end, (Cell{0, 0, c.endColumn}));
    }
}

}  // namespace
