/*
 * Checks the title board as plain data, without a scene. The shipped file must give a straight,
 * unbroken way from the spawn point to the end point, with no collectables or hazards on the
 * board. With empty assets, the same loader has to return one error and no stage.
 */
#include "board/title_stage_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/scoped_assets.h"

namespace {

// Gives the first match in the order of stage.tiles, or null when there is none. The pointer leads
// into that list, so it is good only while the stage lives and its tiles stay unchanged.
const TileDefinition* FirstOfType(const StageDefinition& stage, TileType type) {
    const auto found = std::find_if(stage.tiles.begin(), stage.tiles.end(),
                                    [type](const TileDefinition& tile) { return tile.type == type; });
    return found == stage.tiles.end() ? nullptr : &*found;
}

bool HasTileAt(const StageDefinition& stage, int row, int column) {
    return std::any_of(stage.tiles.begin(), stage.tiles.end(),
                       [&](const TileDefinition& tile) { return tile.row == row && tile.column == column; });
}

// The zeros of the title stage slide straight from its spawn point to its end point, over floor all the
// way, and nothing on the board reacts to them.
TEST(TitleStageFileTest, TheShippedBoardLetsZerosSlideFromSpawnToEndOverTiles) {
    const StageParse parse = LoadTitleStage();
    ASSERT_TRUE(parse.stage.has_value()) << (parse.errors.empty() ? "" : parse.errors[0].ToString());
    const StageDefinition& stage = *parse.stage;
    const TileDefinition* spawn = FirstOfType(stage, TileType::SpawnPoint);
    const TileDefinition* end = FirstOfType(stage, TileType::EndPoint);
    ASSERT_NE(spawn, nullptr);
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(spawn->row == end->row || spawn->column == end->column) << "a straight slide";
    // Each difference of two comparisons is -1, 0 or 1. With the spawn at column 1 and the end at
    // column 4 of the same row, the steps are 0 and 1, and the loop visits columns 1, 2 and 3. The
    // assertion before it is needed for the loop to end: from 0,0 to 1,3 the steps would be 1 and
    // 1, and the walk would miss the end point.
    const int rowStep = (end->row > spawn->row) - (end->row < spawn->row);
    const int columnStep = (end->column > spawn->column) - (end->column < spawn->column);
    for (int row = spawn->row, column = spawn->column; row != end->row || column != end->column;
         row += rowStep, column += columnStep)
        EXPECT_TRUE(HasTileAt(stage, row, column)) << "a gap at " << row << "," << column;

    EXPECT_TRUE(stage.collectables.empty()) << "no cherry for the title zeros to pick up";
    for (const TileDefinition& tile : stage.tiles) {
        EXPECT_FALSE(tile.hazard.has_value()) << "line " << tile.line;
        EXPECT_NE(tile.type, TileType::Hazard) << "line " << tile.line;
    }
}

TEST(TitleStageFileTest, AMissingBoardIsReportedByItsFileName) {
    // This switches to scratch assets with no file in them. The test above has no such object
    // because it has to read the shipped board.
    ScopedAssets assets;
    const StageParse parse = LoadTitleStage();
    EXPECT_FALSE(parse.stage.has_value());
    ASSERT_EQ(parse.errors.size(), 1u);
    EXPECT_EQ(parse.errors[0].ToString(), "TitleStage.stage: cannot be read");
}

}  // namespace
