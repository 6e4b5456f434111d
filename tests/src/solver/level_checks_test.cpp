// What the level tool refuses in a level's files beyond what their loaders refuse.
#include "solver/level_checks.h"

#include <gtest/gtest.h>

#include "board/stage_file.h"
#include "solver/level_report.h"
#include "support/test_stage.h"

namespace {

StageDefinition Level7Stage(const std::string& text) {
    return Stage(text, "Stages/Level007.stage", LevelID::Level007);
}

const char* kCherries =
    "collectable Cherry Collectable001 0,1\ncollectable Cherry Collectable002 0,2\n"
    "collectable Cherry Collectable003 0,3\n";

std::vector<std::string> Messages(const std::vector<LoadError>& errors) {
    std::vector<std::string> messages;
    messages.reserve(errors.size());
    for (const LoadError& error : errors) messages.push_back(error.ToString());
    return messages;
}

TEST(LevelChecksTest, ReportsEachFaultWithItsFile) {
    const struct {
        const char* name;
        std::string stage;
        std::vector<std::string> errors;
        std::vector<glm::vec3> cameraBounds = {};
    } cases[] = {
        {"a good level", std::string("|S...E\n") + kCherries, {}},
        {"two cherries",
         "|S...E\ncollectable Cherry Collectable001 0,1\ncollectable Cherry Collectable002 0,2\n"
         "collectable Deko Collectable001 0,3\n",
         {"Stages/Level007.stage: 2 cherries: a level holds 3"}},
        {"a platform whose far end is off the board",
         std::string("legend p Regular behaviour=Translating move=0,-3\n|S.p.E\n") + kCherries,
         {"Stages/Level007.stage:2: the moving tile at 0,2 ends at 0,-1, off the board"}},
        {"a platform that stays on the board",
         std::string("legend p Regular behaviour=Translating move=1,0\n|S.p.E\n|  .\n") + kCherries,
         {}},
        {"a shuttle that moves on its own onto a tile",
         std::string("legend m Regular behaviour=Translating move=1,0 mode=Constant\n|S.m.E\n|  .\n") +
             kCherries,
         {"Stages/Level007.stage:2: the shuttle at 0,2 moves on its own (mode=Constant) and stops at 1,2 "
          "only for a moment, where another tile stands: its ends must be cells of their own"}},
        {"a shuttle that moves on its own over a gap",
         std::string("legend m Regular behaviour=Translating move=1,0 mode=Constant\n|S.m.E\n|   .\n") +
             kCherries,
         {}},
        {"a portable platform that fills a gap",
         std::string("legend g Regular child=2,3\nlegend p Portable behaviour=Portable move=-2,0\n"
                     "|S.g E\n|\n|   p\n") +
             kCherries,
         {}},
        {"a platform moving onto a tile",
         std::string("legend g Regular child=2,3\nlegend p Portable behaviour=Portable move=-2,1\n"
                     "|S.g.E\n|\n|   p\n") +
             kCherries,
         {"Stages/Level007.stage:5: the platform at 2,3 moves to 0,4, where another tile stands"}},
        {"a platform nothing calls",
         std::string("legend p Portable behaviour=Portable move=-2,0\n|S.. E\n|\n|   p\n") + kCherries,
         {"Stages/Level007.stage:4: the platform at 2,3 is no tile's child, so nothing ever moves it"}},
        {"a platform a zero can slide onto",
         std::string("legend g Regular child=2,3\nlegend p Portable behaviour=Portable move=-2,0\n"
                     "|S.g E\n|\n|  .p\n") +
             kCherries,
         {"Stages/Level007.stage:5: the platform at 2,3 is laid out where a zero can reach it, from 2,2: lay "
          "it out with no tile beside it"}},
        {"a board wider than the view",
         "|S" + std::string(23, '.') + "E\n" + kCherries,
         {"LevelData/Level007.json: the board of Stages/Level007.stage does not show whole on the narrowest "
          "phone at a size its tiles read at: make it smaller, or give it \"cameraBounds\" for a camera that "
          "follows the zero",
          "LevelData/Level007.json: the board of Stages/Level007.stage does not show whole on the widest "
          "tablet at a size its tiles read at: make it smaller, or give it \"cameraBounds\" for a camera "
          "that "
          "follows the zero"}},
        // The board of one row is framed from the resting place (16.14, -11.14) to 4 cells right of it.
        {"camera corners that frame the board",
         std::string("|S...E\n") + kCherries,
         {},
         {{16.0f, 0.0f, -11.0f}, {17.0f, 0.0f, -10.0f}}},
        {"camera corners far off the board",
         std::string("|S...E\n") + kCherries,
         {"LevelData/Level007.json: cameraBounds x 100 to 110, z 100 to 110 do not hold the board: the "
          "camera frames its cells from x 16.135584 to 16.135584, z -11.135584 to -7.135584"},
         {{100.0f, 0.0f, 100.0f}, {110.0f, 0.0f, 110.0f}}},
        {"camera corners the wrong way round",
         std::string("|S...E\n") + kCherries,
         {"LevelData/Level007.json: the lowest corner of cameraBounds must not lie above the highest on x or "
          "z"},
         {{17.0f, 0.0f, -11.0f}, {16.0f, 0.0f, -10.0f}}},
    };
    for (const auto& c : cases) {
        LevelData levelData;
        levelData.levelID = LevelID::Level007;
        levelData.cameraBounds = c.cameraBounds;
        EXPECT_EQ(Messages(CheckLevel(Level7Stage(c.stage), levelData, "LevelData/Level007.json")), c.errors)
            << c.name;
    }
}

TEST(LevelChecksTest, ABoardLargerThanTheViewIsFineWhenTheCameraFollows) {
    LevelData levelData;
    levelData.cameraBounds = {{16.0f, 0.0f, -11.0f}, {17.0f, 0.0f, -4.0f}};
    EXPECT_TRUE(CheckLevel(Level7Stage("|S" + std::string(23, '.') + "E\n" + kCherries), levelData, "x.json")
                    .empty());
}

TEST(LevelChecksTest, TheShippedBoardSizesShowWholeOnEveryScreenButALongRowDoesNot) {
    const auto board = [](int rows, int columns) {
        std::string text;
        for (int row = 0; row < rows; ++row)
            text += "|" + std::string(static_cast<std::size_t>(columns), '.') + "\n";
        text[1] = 'S';
        text[2] = 'E';
        return text;
    };
    struct Case {
        int rows;
        int columns;
        bool whole;
    };
    for (const Case& c : {Case{6, 6, true}, Case{7, 7, true}, Case{3, 6, true}, Case{1, 13, true},
                          Case{1, 25, false}, Case{12, 12, false}})
        for (const float aspect : {kNarrowestScreenAspect, kWidestScreenAspect})
            EXPECT_EQ(BoardShowsWhole(Level7Stage(board(c.rows, c.columns)), aspect), c.whole)
                << c.rows << " x " << c.columns << " at " << aspect;
}

TEST(LevelChecksTest, NamesTheMechanicsInTeachingOrder) {
    const StageDefinition stage = Level7Stage(
        "legend a Regular child=1,4\nlegend b Regular child=0,1\nlegend d Regular hazard=delayed\n"
        "|SaH+>E\n|  dTb\n");
    EXPECT_EQ(MechanicsOf(stage), (std::vector<std::string>{"intersection", "arrow", "heater", "trapdoor",
                                                            "delayed hazard", "teleport"}));
}

}  // namespace
