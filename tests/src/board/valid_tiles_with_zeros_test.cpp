#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "board/tile_component.h"
#include "board/tile_vfx_controller.h"
#include "board/vfx_system.h"
#include "src/zeros/play_fixture.h"

namespace {

using Cell = std::pair<int, int>;

class ValidTilesWithZerosTest : public PlayFixture {
public:
    ValidTilesWithZerosTest() { driver->appliesHeat = false; }

    std::set<Cell> Marked() const {
        std::set<Cell> cells;
        for (const TileComponent* tile : stage->tiles)
            if (tile->vfxController && tile->vfxController->isValid)
                cells.insert({static_cast<int>(tile->Position().x), static_cast<int>(tile->Position().z)});
        return cells;
    }
};

TEST_F(ValidTilesWithZerosTest, TheSelectedZeroMarksItsLinesAtEachRestAndClearsThemAsItLeaves) {
    LoadStage("|S.S.+\n|    E\n");
    Select(0);
    Frame();
    // Another zero does not end a marked line; the intersection does.
    EXPECT_EQ(Marked(), (std::set<Cell>{{0, 1}, {0, 2}, {0, 3}, {0, 4}}));

    Swipe(Direction::Right);
    Frame();
    EXPECT_TRUE(Marked().empty());

    ASSERT_TRUE(AdvanceUntil([&] { return ZeroAt(0).IsInTargetPosition(); }));
    Frame();
    EXPECT_EQ(Marked(), (std::set<Cell>{{0, 0}, {0, 2}, {0, 3}, {0, 4}}));
}

}  // namespace
