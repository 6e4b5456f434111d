// The level tool's command line, run as a program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct ToolRun {
    int status = -1;
    std::string output;  // standard output and standard error together
};

ToolRun Tool(const std::string& arguments) {
    ToolRun run;
    const std::string command = std::string(THAW_LEVELS_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const std::string kUnsolvable = std::string("--assets ") + THAW_TEST_DATA_DIR + "/levels/unsolvable ";

TEST(ThawLevelsCommandTest, ExitsAndSaysWhatItDid) {
    const struct {
        const char* arguments;
        int status;
        const char* says;
    } cases[] = {
        {"--help", 0, "solve N [--cherries] [--json]"}, {"", 2, "usage: thaw-levels"},
        {"solve", 2, "solve needs a level number"},     {"solve x1", 2, "solve needs a level number"},
        {"solve 0 --fast", 2, "usage: thaw-levels"},    {"frobnicate", 2, "usage: thaw-levels"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
    }
}

TEST(ThawLevelsCommandTest, ValidateFailsOnAnUnsolvableLevelAndAnUnreachableGateAndStillPrintsTheTable) {
    const ToolRun run = Tool(kUnsolvable + "validate");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Stages/Level001.stage: no play wins this level"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("LevelData/Level002.json: \"minCherries\" 4 is more than the 3 cherries of the "
                              "levels before it"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("| Level002 | 1 | sliding | - | 2 | 2 | 0 | 4 | - | - | 95 % | 23 s |"),
              std::string::npos)
        << run.output;
    // As a course, every opening stroke is tried too: Level002's one opening wins.
    const ToolRun course = Tool(kUnsolvable + "validate --course");
    EXPECT_EQ(course.status, 1);
    EXPECT_NE(
        course.output.find("| Level002 | 1 | sliding | - | 2 | 2 | 0 | 4 | 0 of 1 | 2.6 | 95 % | 23 s |"),
        std::string::npos)
        << course.output;
    EXPECT_NE(run.output.find("2 faults"), std::string::npos) << run.output;
}

// What the game refuses at its start fails validate too, though the level itself can be won.
TEST(ThawLevelsCommandTest, ValidateFailsWhereTheGameWouldNotStart) {
    const ToolRun run = Tool(std::string("--assets ") + THAW_TEST_DATA_DIR + "/levels/unstartable validate");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("TitleStage.stage: cannot be read"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("LevelData/Level001.json: cameraBounds x 100 to 110, z 100 to 110 do not hold "
                              "the board"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("2 faults"), std::string::npos) << run.output;
}

TEST(ThawLevelsCommandTest, SolvePrintsTheMovesOrAScenarioThatPlaysThem) {
    const ToolRun moves = Tool(kUnsolvable + "solve 1");
    EXPECT_EQ(moves.status, 0);
    EXPECT_EQ(moves.output, "Zero01 Right\nZero01 Down\n");

    const ToolRun none = Tool(kUnsolvable + "solve 0 --cherries");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.output.find("no play wins level 0 with all its cherries"), std::string::npos)
        << none.output;

    const ToolRun outOfRange = Tool(kUnsolvable + "solve 2");
    EXPECT_EQ(outOfRange.status, 2);
    EXPECT_NE(outOfRange.output.find("the levels are 0 to 1"), std::string::npos) << outOfRange.output;

    const ToolRun scenario = Tool(kUnsolvable + "solve 1 --json");
    ASSERT_EQ(scenario.status, 0) << scenario.output;
    const auto json = nlohmann::json::parse(scenario.output, nullptr, false);
    ASSERT_TRUE(json.is_object()) << scenario.output;
    EXPECT_EQ(json["level"], 1);
    EXPECT_EQ(json["playerData"]["ProgressionData"]["currentLevelID"], 1);
    EXPECT_EQ(json["steps"][3]["swipe"], "Right");
    const auto& steps = json["steps"];
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2]["until"], "LevelCompleteState");
    EXPECT_EQ(steps.back()["wait"], 1) << "the result's save lands after the screen opens";
}

// A play timed by a rotating arrow says from which of its turns, and its scenario waits for that turn first.
TEST(ThawLevelsCommandTest, APlayTimedByARotatingArrowWaitsForItsTurn) {
    const std::string rotating = std::string("--assets ") + THAW_TEST_DATA_DIR + "/levels/rotating ";
    const ToolRun moves = Tool(rotating + "solve 0");
    EXPECT_EQ(moves.status, 0);
    EXPECT_EQ(moves.output, "from the moment the arrow at row 0, column 2 turns Down\nZero01 Right\n");

    const ToolRun scenario = Tool(rotating + "solve 0 --json");
    ASSERT_EQ(scenario.status, 0) << scenario.output;
    const auto json = nlohmann::json::parse(scenario.output, nullptr, false);
    ASSERT_TRUE(json.is_object()) << scenario.output;
    const auto& steps = json["steps"];
    ASSERT_GE(steps.size(), 5u);
    EXPECT_EQ(steps[3], nlohmann::json::parse(R"({"untilArrow": [0, 2], "points": "Down", "timeout": 7.0})"))
        << "a whole cycle of three directions, 6 s, and a second to spare";
    EXPECT_EQ(steps[4]["swipe"], "Right");
}

}  // namespace
