/*
 * Checks level data at two depths. ParseLevelData turns one JSON text into a LevelData or into
 * errors that print as file, line and message; DataSystem::Init reads the files of the LevelData
 * folder under the assets root and compares their IDs with one another. The fixture points that
 * root at a scratch folder, while the last test uses the root already in place. The root and the
 * DataSystem instance are shared by the whole process, so tests restore the one and delete the
 * other.
 */
#include "data/level_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "data/data_system.h"
#include "engine/assets/assets.h"
#include "play/level.h"
#include "src/vector_printing.h"

namespace {

TEST(LevelDataTest, ReadsEveryFieldAndIgnoresUnknownNames) {
    const auto parse = ParseLevelData(R"({
        "levelID": "Level012",
        "displayName": "Twelve",
        "cameraBounds": [[-1, 0, -2], [6, 0, 8.5]],
        "minCherries": 9,
        "music": "Ice"
    })",
                                      "LevelData/Level012.json");
    // The message is evaluated only when the assertion fails, so front() is not called on the
    // empty error list of a good parse.
    ASSERT_TRUE(parse.levelData) << parse.errors.front().ToString();
    const LevelData& data = *parse.levelData;
    EXPECT_EQ(data.levelID, LevelID::Level012);
    EXPECT_EQ(data.displayName, "Twelve");
    ASSERT_EQ(data.cameraBounds.size(), 2u);
    EXPECT_EQ(data.cameraBounds[1], glm::vec3(6, 0, 8.5f));
    EXPECT_EQ(data.minCherries, 9);
}

TEST(LevelDataTest, MissingFieldsKeepTheirDefaultsAndTheIDMayBeANumber) {
    // A numeric ID counts from zero, so 9 is Level010.
    const auto parse = ParseLevelData(R"({"levelID": 9})", "LevelData/Level010.json");
    ASSERT_TRUE(parse.levelData);
    EXPECT_EQ(parse.levelData->levelID, LevelID::Level010);
    EXPECT_EQ(parse.levelData->displayName, "");
    EXPECT_FALSE(parse.levelData->HasCameraMovement());
    EXPECT_EQ(parse.levelData->minCherries, 0);
}

TEST(LevelDataTest, DisplayNameIsTheNumberWithTheOrdinalSign) {
    LevelData data;
    // DisplayName() is built from levelID, not from the displayName field, which is empty here. A
    // new LevelData holds value 0, shown as 1; Level010 holds 9, shown as 10.
    EXPECT_EQ(data.DisplayName(), "1\u00BA");
    data.levelID = LevelID::Level010;
    EXPECT_EQ(data.DisplayName(), "10\u00BA");
}

TEST(LevelDataTest, TheCameraMovesOnlyWithTwoCorners) {
    LevelData data;
    EXPECT_FALSE(data.HasCameraMovement());
    data.cameraBounds = {{0, 0, 0}};
    EXPECT_FALSE(data.HasCameraMovement());
    data.cameraBounds.push_back({4, 0, 4});
    EXPECT_TRUE(data.HasCameraMovement());
}

TEST(LevelDataTest, AFaultNamesTheFileTheLineAndTheField) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{\n  \"levelID\": \"Level081\"\n}",
         "F.json:2: levelID \"Level081\" is not a level (Level001 to Level080)"},
        {"{\n\n  \"levelID\": 80\n}", "F.json:3: levelID 80 is out of range (0 to 79)"},
        {"{\"levelID\": true}",
         "F.json:1: levelID must be a level name such as \"Level001\" or its number, not true"},
        {"{\n \"displayName\": 3}", "F.json:2: displayName must be text, not 3"},
        {"{\"minCherries\": -1}", "F.json:1: minCherries must be a whole number, 0 or more, not -1"},
        {"{\"minCherries\": 2.5}", "F.json:1: minCherries must be a whole number, 0 or more, not 2.5"},
        {"{\"cameraBounds\": [[0, 0]]}",
         "F.json:1: every corner of cameraBounds must be [x, y, z], not [0,0]"},
        {"{\"cameraBounds\": [[0, 0, 0], [1e39, 0, 4]]}",
         "F.json:1: every corner of cameraBounds must be [x, y, z], not [1e+39,0,4]"},
        {"{\"cameraBounds\": 4}",
         "F.json:1: cameraBounds must be a list of corners such as [[0, 0, 0], [6, 0, 4]]"},
        {"[1, 2]", "F.json:1: a level data file holds one JSON object, {...}"},
    };
    for (const auto& c : cases) {
        const auto parse = ParseLevelData(c.text, "F.json");
        EXPECT_FALSE(parse.levelData) << c.text;
        ASSERT_EQ(parse.errors.size(), 1u) << c.text;
        EXPECT_EQ(parse.errors[0].ToString(), c.expected);
    }
}

TEST(LevelDataTest, ANumberBeyondADoubleNamesItsFieldAndLine) {
    // 1e309 is beyond the largest double, about 1.8e308, so this fails as JSON and not as a field
    // check, yet the message still carries the field and its line.
    const auto parse = ParseLevelData("{\n  \"levelID\": 0,\n  \"minCherries\": 1e309\n}", "F.json");
    ASSERT_EQ(parse.errors.size(), 1u);
    EXPECT_EQ(parse.errors[0].ToString(),
              "F.json:3: not valid JSON (minCherries: the number 1e309 is out of range)");
}

TEST(LevelDataTest, BrokenJsonNamesTheLineOfTheBreak) {
    const auto parse = ParseLevelData("{\n  \"levelID\": \"Level001\",\n  \"displayName\": \n}", "F.json");
    ASSERT_EQ(parse.errors.size(), 1u);
    EXPECT_EQ(parse.errors[0].line, 4);
    // rfind from position 0 is a test for a prefix; the JSON library's own wording after it is
    // left open.
    EXPECT_EQ(parse.errors[0].ToString().rfind("F.json:4: not valid JSON (", 0), 0u)
        << parse.errors[0].ToString();
}

// A level data folder of its own, in a scratch assets root.
class DataSystemTest : public testing::Test {
protected:
    void SetUp() override {
        // Tests run in parallel processes: the folder is named after this one.
        root_ = std::filesystem::temp_directory_path() /
                ("thaw_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(getpid()));
        std::filesystem::create_directories(root_ / "LevelData");
        // Read before SetRoot, or TearDown would restore the scratch folder.
        previousRoot_ = engine::Assets::Root();
        engine::Assets::SetRoot(root_);
    }
    void TearDown() override {
        engine::Assets::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
        // Drops an instance loaded from the scratch folder, so that the next user of Instance()
        // does not receive it.
        DataSystem::Delete();
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before Init reads it.
        std::ofstream(root_ / "LevelData" / name) << text;
    }

    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

TEST_F(DataSystemTest, LoadsEveryFileAndFindsLevelsByTheirOwnID) {
    // File names and IDs run in opposite orders here, so position in levelsData and lookup by ID
    // give different levels.
    Write("a.json", R"({"levelID": "Level002", "displayName": "Two"})");
    Write("b.json", R"({"levelID": "Level001", "displayName": "One"})");
    DataSystem system;
    EXPECT_TRUE(system.Init().empty());
    EXPECT_EQ(system.levelCount, 2);
    EXPECT_EQ(system.levelsData[0].displayName, "Two");  // file order
    ASSERT_NE(system.GetLevelDataByID(LevelID::Level001), nullptr);
    EXPECT_EQ(system.GetLevelDataByID(LevelID::Level001)->displayName, "One");
    EXPECT_EQ(system.GetLevelDataByID(LevelID::Level003), nullptr);
    // Progression is the zero-based ID over the level count: 0 / 2 for Level001 and 1 / 2 for
    // Level002.
    EXPECT_FLOAT_EQ(system.GetProgressionByLevelID(LevelID::Level001), 0.0f);
    EXPECT_FLOAT_EQ(system.GetProgressionByLevelID(LevelID::Level002), 0.5f);
    // Neither file sets minCherries, so the 6 does not come from that field; it matches three for
    // each of the two levels.
    EXPECT_EQ(system.CherryCount(), 6);
}

TEST_F(DataSystemTest, ReportsIDsOutsideTheListAndIDsGivenTwice) {
    Write("Level001.json", R"({"levelID": "Level001"})");
    Write("Level002.json", "{\n  \"levelID\": \"Level005\"\n}");
    Write("Level003.json", R"({"levelID": "Level001"})");
    Write("Level004.json", R"({"minCherries": "many"})");
    DataSystem system;
    const auto errors = system.Init();
    // Errors come in file order. The range is set by the number of files, 4, including those that
    // turn out faulty, so Level005 is outside it. For a repeated ID the earlier file keeps it and
    // the later one is reported.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(
        errors[0].ToString(),
        "LevelData/Level002.json:2: levelID Level005 is out of range: with 4 level data files the levels are "
        "Level001 to Level004");
    EXPECT_EQ(errors[1].ToString(),
              "LevelData/Level003.json:1: levelID Level001 is already given by LevelData/Level001.json");
    EXPECT_EQ(errors[2].ToString(),
              "LevelData/Level004.json:1: minCherries must be a whole number, 0 or more, not \"many\"");
    // Rejected files do not count: of the four, only Level001.json is left.
    EXPECT_EQ(system.levelCount, 1);
}

TEST_F(DataSystemTest, AnEmptyFolderIsAFault) {
    DataSystem system;
    const auto errors = system.Init();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "LevelData: no level data files (*.json)");
}

TEST_F(DataSystemTest, TheAssetLoadsByItsTypeName) {
    // A failed load is not remembered: once the file exists, the next call to Instance() succeeds,
    // and an empty object is enough.
    EXPECT_EQ(DataSystem::Instance(), nullptr);  // no DataSystem.json here
    std::ofstream(root_ / "DataSystem.json") << "{}";
    ASSERT_NE(DataSystem::Instance(), nullptr);
}

TEST(LevelTest, StepsStayWithinTheLevelList) {
    // Starts from a new instance, whatever ran before in this process. Init has to follow before
    // levelCount can be used.
    DataSystem::Delete();
    ASSERT_NE(DataSystem::Instance(), nullptr);
    ASSERT_TRUE(DataSystem::Instance()->Init().empty());
    const auto last = static_cast<LevelID>(DataSystem::Instance()->levelCount - 1);

    Level level;
    // A new Level is at Level001, so stepping down leaves it there; stepping up from the last
    // level is likewise held.
    level.DecreaseLevelID();
    EXPECT_EQ(level.id, LevelID::Level001);
    level.IncreaseLevelID();
    EXPECT_EQ(level.id, LevelID::Level002);
    level.id = last;
    level.IncreaseLevelID();
    EXPECT_EQ(level.id, last);
    level.DecreaseLevelID();
    EXPECT_EQ(static_cast<int>(level.id), static_cast<int>(last) - 1);
    DataSystem::Delete();
}

}  // namespace
