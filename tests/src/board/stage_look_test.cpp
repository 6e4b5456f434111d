#include "board/stage_look.h"

#include <gtest/gtest.h>

#include <string>

#include "board/stage_file.h"

namespace {

// One board with a floor of every look: two teleport pairs, a one-way teleport (its far end looks like
// it), a trap, thin ice, a platform link (no teleport), and marked kinds that keep their own look
// whatever they carry.
constexpr const char* kBoard = R"(
legend a Regular child=0,5
legend b Regular child=0,1
legend c Regular child=1,5
legend d Regular child=1,1
legend e Regular child=2,5
legend t Regular hazard=delayed
legend w Regular doesHide=yes
legend g Regular child=3,5
legend p Portable behaviour=Portable move=-1,0
legend h Heater doesHide=yes
|Sa.E.b
|.c...d
|.e.tw.
|.g.h p
)";

TEST(StageLookTest, EveryFloorThatActsHasALookOfItsOwnAndTeleportsMatchByPair) {
    const StageParse parse = ParseStage(kBoard, "Stages/Looks.stage", LevelID::Level001);
    ASSERT_TRUE(parse.stage.has_value()) << (parse.errors.empty() ? "" : parse.errors.front().ToString());
    const StageDefinition& stage = *parse.stage;
    const auto at = [&](int row, int column) {
        for (std::size_t i = 0; i < stage.tiles.size(); ++i)
            if (stage.tiles[i].row == row && stage.tiles[i].column == column)
                return stage_look::LookOf(stage, i);
        ADD_FAILURE() << "no tile at " << row << "," << column;
        return stage_look::TileLook{};
    };
    struct Case {
        int row;
        int column;
        std::string texture;
    };
    for (const Case& c :
         {Case{0, 1, "TileTeleport1"}, Case{0, 5, "TileTeleport1"}, Case{1, 1, "TileTeleport2"},
          Case{1, 5, "TileTeleport2"}, Case{2, 1, "TileTeleport3"}, Case{2, 5, "TileTeleport3"},
          Case{2, 3, "TileTrap"}, Case{2, 4, "TileVanishing"}, Case{3, 1, "TileRegular"},
          Case{3, 3, "TileHeater"}, Case{0, 0, "TileSpawnPoint"}, Case{0, 2, "TileRegular"}})
        EXPECT_EQ(at(c.row, c.column).texture, c.texture) << c.row << "," << c.column;
    // Colours: a pair's two ends alike, the pairs and the other floors apart.
    EXPECT_EQ(at(0, 1).color, at(0, 5).color);
    EXPECT_NE(at(0, 1).color, at(1, 1).color);
    EXPECT_NE(at(2, 3).color, at(0, 2).color);
    EXPECT_NE(at(2, 4).color, at(0, 2).color);
}

}  // namespace
