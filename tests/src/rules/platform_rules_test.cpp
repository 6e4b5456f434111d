#include "rules/platform_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rules/slide_rules.h"
#include "src/rules/rules_board.h"

namespace {

// A platform laid out below the board plane (the rules see no tile there), linked as the child of the
// tile on `parent`, that moves to `place`.
struct Drawn {
    RulesBoard rules;
    TileIndex platform = 0;
};

Drawn WithPlatform(const std::vector<std::string>& rows, Cell parent, Cell place, Cell laidOut = {9, -1, 9}) {
    RulesBoard drawn = DrawBoard(rows);
    std::vector<BoardTile> tiles = drawn.board.Tiles();
    BoardTile platform;
    platform.cell = laidOut;
    platform.type = TileType::Portable;
    platform.behaviourType = TileBehaviourType::Portable;
    platform.platformTo = place;
    tiles.push_back(platform);
    const TileIndex index = tiles.size() - 1;
    tiles[drawn.board.TileAt(parent).value()].child = index;
    drawn.board = Board(tiles);
    return {drawn, index};
}

TEST(PlatformRulesTest, AZeroCallsThePlatformOfTheTileAheadOrUnderItAtRest) {
    struct CallCase {
        const char* name;
        Cell zero;
        Direction heading;
        bool calls;
    };
    // The parent is the middle tile of the row.
    const CallCase cases[] = {
        {"sliding towards the parent", {0, 0, 1}, Direction::Right, true},
        {"resting on the parent", {0, 0, 2}, Direction::None, true},
        {"resting next to the parent", {0, 0, 1}, Direction::None, false},
        {"sliding away from the parent", {0, 0, 3}, Direction::Right, false},
        {"on the parent and sliding on", {0, 0, 2}, Direction::Right, false},
        {"coming back to the parent", {0, 0, 3}, Direction::Left, true},
    };
    const Drawn drawn = WithPlatform({"S....E"}, {0, 0, 2}, {1, 0, 2});
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto called = CalledPlatform(drawn.rules.board, drawn.rules.state, c.zero, c.heading);
        EXPECT_EQ(called, c.calls ? std::optional<TileIndex>(drawn.platform) : std::nullopt);
    }
    // A platform that has made its move is not called again, and a teleport destination never is.
    BoardState moved = drawn.rules.state;
    moved.SetMoved(drawn.platform);
    EXPECT_EQ(CalledPlatform(drawn.rules.board, moved, {0, 0, 2}, Direction::None), std::nullopt);
    RulesBoard teleport = DrawBoard({"S..", "  ."});
    std::vector<BoardTile> tiles = teleport.board.Tiles();
    tiles[TileAtCell(teleport.board, 0, 2)].child = TileAtCell(teleport.board, 1, 2);
    teleport.board = Board(tiles);
    EXPECT_EQ(CalledPlatform(teleport.board, teleport.state, {0, 0, 2}, Direction::None), std::nullopt);
}

TEST(PlatformRulesTest, AMovedPlatformIsFloorAtItsPlaceAndGoneFromWhereItWasLaidOut) {
    // Laid out on the board plane, away from the zero's rows.
    const Drawn drawn = WithPlatform({"S.g E"}, {0, 0, 2}, {0, 0, 3}, {2, 0, 3});
    const Board& board = drawn.rules.board;
    BoardState state = drawn.rules.state;
    EXPECT_EQ(TileAt(board, state, {2, 0, 3}), drawn.platform);
    EXPECT_EQ(TileAt(board, state, {0, 0, 3}), std::nullopt);
    state.SetMoved(drawn.platform);
    EXPECT_EQ(CellOf(board, state, drawn.platform), (Cell{0, 0, 3}));
    EXPECT_EQ(TileAt(board, state, {0, 0, 3}), drawn.platform);
    EXPECT_EQ(TileAt(board, state, {2, 0, 3}), std::nullopt);
}

TEST(PlatformRulesTest, AMoveCallsPlatformsAlongEveryLeg) {
    using K = MoveLeg::Kind;
    struct MoveCase {
        const char* name;
        std::vector<std::string> board;
        Cell parent;
        Cell place;
        Direction direction;
        Cell rest;
        std::vector<K> legs;
        // The leg that calls the platform, if one does.
        std::optional<std::size_t> callingLeg;
        bool awaitedByPush = false;
        bool meetsMovingPlatform = false;
    };
    const MoveCase cases[] = {
        {"the platform fills the gap only after the slide that called it",
         {"S.. E"},
         {0, 0, 2},
         {0, 0, 3},
         Direction::Right,
         {0, 0, 2},
         {K::Swipe},
         0},
        {"the tile beyond the one the slide stops on is looked at",
         {"S.E.", "   ."},
         {0, 0, 3},
         {1, 0, 2},
         Direction::Right,
         {0, 0, 2},
         {K::Swipe},
         0},
        {"the tile of the zero that blocks the slide is looked at",
         {"S..Z"},
         {0, 0, 3},
         {1, 0, 3},
         Direction::Right,
         {0, 0, 2},
         {K::Swipe},
         0},
        {"a tile beside the slide is not",
         {"S..E", " ."},
         {1, 0, 1},
         {2, 0, 1},
         Direction::Right,
         {0, 0, 3},
         {K::Swipe},
         std::nullopt},
        {"a tile behind the zero is not",
         {".S.E"},
         {0, 0, 0},
         {1, 0, 0},
         Direction::Right,
         {0, 0, 3},
         {K::Swipe},
         std::nullopt},
        {"an arrow waits for its platform and pushes over it",
         {"S.> E"},
         {0, 0, 2},
         {0, 0, 3},
         Direction::Right,
         {0, 0, 4},
         {K::Swipe, K::ArrowPush},
         0,
         true},
        {"an arrow pushes the zero past a parent, which calls",
         {"S>..", "   ."},
         {0, 0, 3},
         {1, 0, 2},
         Direction::Right,
         {0, 0, 3},
         {K::Swipe, K::ArrowPush},
         1},
        {"an arrow does not wait for a platform that is another tile's",
         {"Sg> E"},
         {0, 0, 1},
         {0, 0, 3},
         Direction::Right,
         {0, 0, 4},
         {K::Swipe, K::ArrowPush},
         0,
         false,
         true},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn drawn = WithPlatform(c.board, c.parent, c.place);
        const MoveResult move = ResolveMove(drawn.rules.board, drawn.rules.state, 0, c.direction);
        ASSERT_TRUE(move.moved);
        EXPECT_EQ(move.after.zeroCells[0], c.rest);
        std::vector<K> kinds;
        for (const MoveLeg& leg : move.legs) kinds.push_back(leg.kind);
        EXPECT_EQ(kinds, c.legs);
        for (std::size_t leg = 0; leg < move.legs.size(); ++leg) {
            const std::vector<TileIndex> expected =
                c.callingLeg == leg ? std::vector<TileIndex>{drawn.platform} : std::vector<TileIndex>{};
            EXPECT_EQ(move.legs[leg].platforms, expected) << "leg " << leg;
        }
        EXPECT_EQ(move.after.IsMoved(drawn.platform), c.callingLeg.has_value());
        const bool awaited = move.legs.size() > 1 && move.legs[1].awaitedPlatform == drawn.platform;
        EXPECT_EQ(awaited, c.awaitedByPush);
        EXPECT_EQ(move.meetsMovingPlatform, c.meetsMovingPlatform);
    }
}

TEST(PlatformRulesTest, TheNextSlideRunsOverAPlatformInPlace) {
    const Drawn drawn = WithPlatform({"S.. E"}, {0, 0, 2}, {0, 0, 3});
    const MoveResult first = ResolveMove(drawn.rules.board, drawn.rules.state, 0, Direction::Right);
    ASSERT_EQ(first.after.zeroCells[0], (Cell{0, 0, 2}));
    const MoveResult second = ResolveMove(drawn.rules.board, first.after, 0, Direction::Right);
    EXPECT_EQ(second.after.zeroCells[0], (Cell{0, 0, 4}));
    ASSERT_EQ(second.legs.size(), 1u);
    EXPECT_EQ(second.legs[0].passed, std::vector<TileIndex>{drawn.platform});
    // The platform moves once: nothing calls it again.
    EXPECT_TRUE(second.legs[0].platforms.empty());
}

TEST(PlatformRulesTest, AZeroTeleportedOntoAParentCallsItsPlatform) {
    // The zero stops on (0, 1), whose linked tile is (2, 2); that one carries the platform.
    Drawn drawn = WithPlatform({"S.", "", "  ."}, {2, 0, 2}, {2, 0, 3});
    std::vector<BoardTile> tiles = drawn.rules.board.Tiles();
    tiles[TileAtCell(drawn.rules.board, 0, 1)].child = TileAtCell(drawn.rules.board, 2, 2);
    drawn.rules.board = Board(tiles);
    const MoveResult move = ResolveMove(drawn.rules.board, drawn.rules.state, 0, Direction::Right);
    ASSERT_EQ(move.legs.size(), 2u);
    EXPECT_EQ(move.legs[1].kind, MoveLeg::Kind::Teleport);
    EXPECT_EQ(move.legs[1].platforms, std::vector<TileIndex>{drawn.platform});
}

}  // namespace
