#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "src/platform/temporary_data_directory.h"
#include "support/scenario_run.h"

namespace {

using nlohmann::json;

TEST(SimulatorTest, TheFirstShippedLevelPlaysFromTheStartToItsCompletionAndIsStored) {
    // The example of docs/simulator.md.
    std::ifstream file(std::filesystem::path(THAW_TEST_DATA_DIR) / "scenarios" / "first_level.json");
    const ScenarioRun run = PlayScenario(std::string(std::istreambuf_iterator<char>(file), {}));
    ASSERT_EQ(run.status, 0) << run.messages;
    ASSERT_EQ(run.lines.size(), 8u) << "one line per step";
    const json& done = run.Last();
    EXPECT_EQ(done["screens"], json::array({"LevelComplete"}));
    EXPECT_EQ(done["errors"], json::array());
    const json progression = StoredProgression(done);
    ASSERT_EQ(progression["levelsData"].size(), 2u);
    EXPECT_EQ(progression["levelsData"][0]["id"], 0);
    EXPECT_GE(progression["levelsData"][0]["state"].get<int>(), 3) << "passed";
    EXPECT_EQ(progression["levelsData"][1],
              json({{"id", 1}, {"state", 1}, {"collectableCount", 0}, {"playCount", 1}}));
}

TEST(SimulatorTest, TheFirstCrossroadsLevelCatchesTheFirstSwipe) {
    // Level011's zero starts two cells before the intersection: one stroke right stops it there, and only
    // from there does the way down lead home.
    const ScenarioRun run = PlayScenario(R"({"level": 10, "titleData": {"heatRange": [0, 0]}, "steps": [
        {"until": "TitleState", "timeout": 3}, {"press": "Title.Play"}, {"until": "PlayState", "timeout": 6},
        {"swipe": "Right"}, {"wait": 1}, {"swipe": "Down"}, {"until": "LevelCompleteState", "timeout": 3}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Line(4)["zeros"][0]["position"], json::array({0.0, 0.0, 2.0}));
    EXPECT_EQ(run.Last()["zeros"][0]["movesCount"], 2);
}

// The failed step still prints its line, so the run's last line says where the game stood.
TEST(SimulatorTest, AStepThatCannotBeDoneEndsTheRunWithAMessageNamingIt) {
    const struct {
        const char* steps;
        const char* message;
        const char* lastState;
    } cases[] = {
        {R"({"until": "PlayState", "timeout": 0.5})",
         "step 0 {\"until\":\"PlayState\",\"timeout\":0.5}: timed out in InitState at t = 0.5\n",
         "InitState"},
        {R"({"until": "TitleState", "timeout": 3}, {"press": "Title.Nothing"})",
         "step 1 {\"press\":\"Title.Nothing\"}: no shown object is named \"Title.Nothing\"\n", "TitleState"},
        {R"({"until": "TitleState", "timeout": 3}, {"tap": "Zero01"})",
         "step 1 {\"tap\":\"Zero01\"}: Zero01 is not on the board\n", "TitleState"},
        {R"({"until": "TitleState", "timeout": 3}, {"until": "PlayState", "timeout": 1}, {"wait": 1})",
         "step 1 {\"until\":\"PlayState\",\"timeout\":1.0}: timed out in TitleState at t = 2.0167\n",
         "TitleState"},
    };
    for (const auto& c : cases) {
        const ScenarioRun run = PlayScenario(std::string(R"({"steps": [)") + c.steps + "]}");
        EXPECT_EQ(run.status, 1) << c.steps;
        EXPECT_EQ(run.messages, c.message) << c.steps;
        ASSERT_FALSE(run.lines.empty()) << c.steps;
        EXPECT_EQ(run.Last()["step"], run.lines.size() - 1) << c.steps;
        EXPECT_EQ(run.Last()["gameState"], c.lastState) << c.steps;
    }
}

// A rotating arrow at row 0, column 2 that points Up (off the board) and Right (home) in turn.
constexpr const char* kRotatingArrowStart = R"({"level": 0, "titleData": {"heatRange": [0, 0]},
    "stage": ["legend r Auto behaviour=RotatingArrow directions=Up,Right interval=2", "|S.r.E"],
    "steps": [{"until": "TitleState", "timeout": 3}, {"press": "Title.Play"},
              {"until": "PlayState", "timeout": 5}, )";

TEST(SimulatorTest, AWaitForAnArrowEndsAsItTurnsThatWay) {
    const ScenarioRun run = PlayScenario(std::string(kRotatingArrowStart) + R"(
        {"untilArrow": [0, 2], "points": "Right", "timeout": 5},
        {"untilArrow": [0, 2], "points": "Right", "timeout": 5},
        {"swipe": "Right"}, {"until": "LevelCompleteState", "timeout": 3}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    // An arrow that already points the way is waited for through its next turn there: a whole cycle.
    EXPECT_NEAR(run.Line(4)["t"].get<double>() - run.Line(3)["t"].get<double>(), 4.0, 0.05);
    EXPECT_EQ(run.Last()["zeros"][0]["movesCount"], 1) << "one stroke, pushed home by the arrow";
}

TEST(SimulatorTest, AWaitForAnArrowFailsClearlyWithoutOneOrOnItsTimeOut) {
    const struct {
        const char* step;
        const char* message;
    } cases[] = {
        {R"({"untilArrow": [0, 1], "points": "Right"})",
         "step 3 {\"untilArrow\":[0,1],\"points\":\"Right\",\"timeout\":10.0}: the board shown has no arrow "
         "at row 0, column 1"},
        {R"({"untilArrow": [0, 2], "points": "Down"})",
         "timed out with the arrow at row 0, column 2 pointing"},
        {R"({"untilArrow": [0, 2], "points": "Right", "timeout": 0.1})",
         "timed out with the arrow at row 0, column 2 pointing"},
    };
    for (const auto& c : cases) {
        const ScenarioRun run = PlayScenario(std::string(kRotatingArrowStart) + c.step + "]}");
        EXPECT_EQ(run.status, 1) << c.step;
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
    }
}

// A blinking tile at row 0, column 2, floor and hazard in turn every 2 s after a second's delay.
TEST(SimulatorTest, AWaitForATileEndsAsItTurnsThatKind) {
    const std::string start = R"({"level": 0, "titleData": {"heatRange": [0, 0]},
        "stage": ["legend b Regular behaviour=Blinking blinksTo=Hazard delay=1 interval=2", "|S.b.E"],
        "steps": [{"until": "TitleState", "timeout": 3}, {"press": "Title.Play"},
                  {"until": "PlayState", "timeout": 5}, )";
    const ScenarioRun run = PlayScenario(start + R"({"untilTile": [0, 2], "becomes": "Hazard", "timeout": 5},
        {"untilTile": [0, 2], "becomes": "Regular", "timeout": 5},
        {"untilTile": [0, 2], "becomes": "Hazard", "timeout": 5}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_NEAR(run.Line(4)["t"].get<double>() - run.Line(3)["t"].get<double>(), 2.0, 0.05);
    EXPECT_NEAR(run.Line(5)["t"].get<double>() - run.Line(4)["t"].get<double>(), 2.0, 0.05);
    const ScenarioRun none = PlayScenario(start + R"({"untilTile": [0, 7], "becomes": "Hazard"}]})");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.messages.find("the board shown has no tile at row 0, column 7"), std::string::npos)
        << none.messages;
    const ScenarioRun late =
        PlayScenario(start + R"({"untilTile": [0, 2], "becomes": "Heater", "timeout": 3}]})");
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.messages.find("timed out with the tile at row 0, column 2 a "), std::string::npos)
        << late.messages;
}

// A Constant shuttle at row 0, column 2 goes down to row 1 and back, 1 s a leg.
TEST(SimulatorTest, AWaitForAShuttleEndsAsItStopsAtThatCell) {
    const std::string start = R"({"level": 0, "titleData": {"heatRange": [0, 0]},
        "stage": ["legend c Regular behaviour=Translating mode=Constant move=1,0 time=0.5", "|S.c.E"],
        "steps": [{"until": "TitleState", "timeout": 3}, {"press": "Title.Play"},
                  {"until": "PlayState", "timeout": 5}, )";
    const ScenarioRun run = PlayScenario(start + R"({"untilShuttle": [0, 2], "at": [1, 2], "timeout": 3},
        {"untilShuttle": [0, 2], "at": [0, 2], "timeout": 3},
        {"untilShuttle": [0, 2], "at": [1, 2], "timeout": 3}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_NEAR(run.Line(4)["t"].get<double>() - run.Line(3)["t"].get<double>(), 1.0, 0.05);
    EXPECT_NEAR(run.Line(5)["t"].get<double>() - run.Line(4)["t"].get<double>(), 1.0, 0.05);
    const ScenarioRun none = PlayScenario(start + R"({"untilShuttle": [0, 1], "at": [1, 1]}]})");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.messages.find("the board shown has no shuttle laid out at row 0, column 1"),
              std::string::npos)
        << none.messages;
    const ScenarioRun never =
        PlayScenario(start + R"({"untilShuttle": [0, 2], "at": [0, 3], "timeout": 3}]})");
    EXPECT_EQ(never.status, 1);
    EXPECT_NE(
        never.messages.find("timed out before the shuttle laid out at row 0, column 2 stopped at row 0, "
                            "column 3"),
        std::string::npos)
        << never.messages;
}

TEST(SimulatorTest, AGameThatDoesNotStartEndsTheRunWithItsOwnFaults) {
    const ScenarioRun run = PlayScenario(R"({"level": 0, "stage": ["|S.Q", "|\u001b[2J"],
        "steps": [{"until": "PlayState", "timeout": 3}]})");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.messages,
              "the game did not start:\n"
              "  Stages/Level001.stage:1: unknown tile 'Q'\n"
              "  Stages/Level001.stage:2: unknown tile byte 0x1B\n"
              "  Stages/Level001.stage:2: unknown tile '['\n"
              "  Stages/Level001.stage:2: unknown tile '2'\n"
              "  Stages/Level001.stage:2: unknown tile 'J'\n"
              "  Stages/Level001.stage:1: no end point: a stage needs at least one\n"
              "  The game cannot start: its stage files have faults.\n");
}

TEST(SimulatorTest, AGivenDataFolderKeepsThePlayerFromOneRunToTheNext) {
    const TemporaryDataDirectory data;
    const std::string scenario = R"({"steps": [{"until": "TitleState", "timeout": 3}]})";
    ASSERT_EQ(PlayScenario(scenario, data.Path()).status, 0);
    const ScenarioRun second = PlayScenario(scenario, data.Path());
    ASSERT_EQ(second.status, 0) << second.messages;
    EXPECT_EQ(StoredUserData(second.Last())["sessionCount"], 2);
}

// A store made by an earlier run already holds the shipped title; the scenario's own title data still
// takes its place, and the next run without it is back on the shipped one.
TEST(SimulatorTest, TitleDataOfAScenarioAppliesToAnExistingDataFolder) {
    const TemporaryDataDirectory data;
    const auto melting = [&](const std::string& titleData) {
        // Off its spawn point, a zero melts at the title's heat rate.
        const ScenarioRun run = PlayScenario(R"({)" + titleData + R"("stage": ["|S..", "|  E"], "steps": [
            {"until": "TitleState", "timeout": 3}, {"press": "Title.Play"},
            {"until": "PlayState", "timeout": 5}, {"swipe": "Right"}, {"wait": 1}]})",
                                             data.Path());
        EXPECT_EQ(run.status, 0) << run.messages;
        return run.lines.empty() ? 0.0 : run.Last()["zeros"][0]["health"].get<double>();
    };
    const double shipped = melting("");
    EXPECT_EQ(melting(R"("titleData": {"heatRange": [0, 0]}, )"), 100.0) << "the zero did not melt";
    EXPECT_EQ(melting(""), shipped);
    EXPECT_LT(shipped, 100.0);
}

TEST(SimulatorTest, APlayerCanBeStoredAndPutOnAnyLevelBeforeTheStart) {
    const ScenarioRun run =
        PlayScenario(R"({"level": 1, "playerData": {"UserData": {"sessionCount": 6, "hasRatedUs": true}},
        "steps": [{"until": "TitleState", "timeout": 3}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Last()["level"], 1);
    EXPECT_EQ(StoredUserData(run.Last())["sessionCount"], 7);
    EXPECT_TRUE(StoredUserData(run.Last())["hasRatedUs"]);
    EXPECT_EQ(StoredProgression(run.Last())["currentLevelID"], 1);
}

}  // namespace
