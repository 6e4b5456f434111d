#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "src/zeros/play_fixture.h"

namespace {

using Cell = std::pair<int, int>;

class ValidTilesWithZerosTest : public PlayFixture {
public:
    ValidTilesWithZerosTest() { driver->appliesHeat = false; }
};

TEST_F(ValidTilesWithZerosTest, TheSelectedZeroMarksItsLinesAtEachRestAndClearsThemAsItLeaves) {
    LoadStage("|S.S.+\n|    E\n");
    Select(0);
    Frame();
    // Another zero does not end a marked line; the intersection does.
    EXPECT_EQ(MarkedCells(), (std::set<Cell>{{0, 1}, {0, 2}, {0, 3}, {0, 4}}));

    Swipe(Direction::Right);
    Frame();
    EXPECT_TRUE(MarkedCells().empty());

    ASSERT_TRUE(AdvanceUntil([&] { return ZeroAt(0).IsInTargetPosition(); }));
    Frame();
    EXPECT_EQ(MarkedCells(), (std::set<Cell>{{0, 0}, {0, 2}, {0, 3}, {0, 4}}));
}

}  // namespace
