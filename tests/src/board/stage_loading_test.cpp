#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "board/stage_file.h"
#include "data/enum_names.h"
#include "engine/assets/assets.h"

namespace {

// A "Stages" folder of its own, in a scratch assets root.
class StageLoadingTest : public testing::Test {
protected:
    void SetUp() override {
        // Tests run in parallel processes: the folder is named after this one.
        root_ = std::filesystem::temp_directory_path() /
                ("thaw_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(getpid()));
        std::filesystem::create_directories(root_ / "Stages");
        previousRoot_ = engine::Assets::Root();
        engine::Assets::SetRoot(root_);
    }
    void TearDown() override {
        engine::Assets::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "Stages" / name) << text;
    }

    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

TEST_F(StageLoadingTest, TheIthFileIsLevelIWhateverItsName) {
    Write("b.stage", "|S..E\n");
    Write("a.stage", "|S.E\n");
    Write("c.stage", "|SE\n");
    Write("notes.txt", "not a stage");
    const auto load = LoadStages();
    EXPECT_TRUE(load.errors.empty());
    ASSERT_EQ(load.stages.size(), 3u);
    EXPECT_EQ(load.fileCount, 3u);
    EXPECT_EQ(load.stages[0].file, "Stages/a.stage");
    EXPECT_EQ(load.stages[0].levelID, LevelID::Level001);
    EXPECT_EQ(load.stages[1].file, "Stages/b.stage");
    EXPECT_EQ(load.stages[1].levelID, LevelID::Level002);
    EXPECT_EQ(load.stages[2].levelID, LevelID::Level003);
}

TEST_F(StageLoadingTest, EveryBrokenFileIsReportedAndTheLevelsBehindKeepTheirIDs) {
    Write("Level001.stage", "|S.E\n");
    Write("Level002.stage", "|S.Q\n");
    Write("Level003.stage", "legend a Regular child=5,5\n|SaE\n");
    Write("Level004.stage", "|S..E\n");
    const auto load = LoadStages();
    ASSERT_EQ(load.errors.size(), 3u);
    EXPECT_EQ(load.errors[0].ToString(), "Stages/Level002.stage:1: unknown tile 'Q'");
    EXPECT_EQ(load.errors[1].ToString(), "Stages/Level002.stage:1: no end point: a stage needs at least one");
    EXPECT_EQ(load.errors[2].ToString(),
              "Stages/Level003.stage:1: child 5,5 of 'a' is not a tile: row 5, column 5 holds no tile");
    ASSERT_EQ(load.stages.size(), 2u);
    EXPECT_EQ(load.stages[1].levelID, LevelID::Level004);
    EXPECT_EQ(load.fileCount, 4u);
}

TEST_F(StageLoadingTest, TheGameHasEightyLevelsAtMost) {
    for (int i = 1; i <= 81; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Level%03d.stage", i);
        Write(name, "|SE\n");
    }
    const auto load = LoadStages();
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0].ToString(),
              "Stages/Level081.stage: one stage file too many: the game has 80 levels, and this is file 81");
    EXPECT_EQ(load.stages.size(), 80u);
    EXPECT_EQ(load.stages.back().levelID, LevelID::Level080);
}

TEST_F(StageLoadingTest, AnEmptyFolderIsAFault) {
    const auto load = LoadStages();
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0].ToString(), "Stages: no stage files (*.stage)");
}

TEST(StageCountTest, EveryLevelNeedsAStageAndLevelData) {
    EXPECT_FALSE(CheckStageCount(3, 3).has_value());
    const auto error = CheckStageCount(4, 3);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ToString(), "Stages: 4 stage files for 3 level data files: every level needs both");
}

}  // namespace
