#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "scene/scenario.h"

namespace {

TEST(ScenarioTest, ReadsEveryFieldAndStep) {
    const ScenarioParse parse = ParseScenario(R"({
        "level": 2,
        "stage": ["|S.E"],
        "levelData": {"minCherries": 3},
        "titleData": {"heatRange": [1, 1]},
        "playerData": {"UserData": {"sessionCount": 4}, "ProgressionData": "{\"currentLevelID\":2}"},
        "backend": "down",
        "steps": [{"wait": 1.5}, {"until": "PlayState", "timeout": 5}, {"until": "TitleState"},
                  {"tap": "Zero02"}, {"swipe": "Left"}, {"press": "Title.Play"}, {"key": "Escape"},
                  {"pause": true}, {"backend": "up"},
                  {"swipe": "Down", "moves": [10, 30.5], "every": 0.2, "tapOnRelease": "Zero03"}]
    })");
    ASSERT_EQ(parse.error, "");
    const Scenario& scenario = *parse.scenario;
    EXPECT_EQ(scenario.level, 2);
    EXPECT_EQ(scenario.stage, "|S.E\n");
    EXPECT_EQ((*scenario.levelData)["minCherries"], 3);
    EXPECT_TRUE(scenario.backendDown);
    ASSERT_EQ(scenario.playerData.size(), 2u);
    EXPECT_EQ(scenario.playerData[0],
              (std::pair<std::string, std::string>{"UserData", R"({"sessionCount":4})"}));
    EXPECT_EQ(scenario.playerData[1].first, "ProgressionData");

    ASSERT_EQ(scenario.steps.size(), 10u);
    EXPECT_EQ(scenario.steps[0].seconds, 1.5f);
    EXPECT_EQ(scenario.steps[1].name, "PlayState");
    EXPECT_EQ(scenario.steps[1].seconds, 5.0f);
    EXPECT_EQ(scenario.steps[2].seconds, 10.0f) << "an until without a timeout gives up after 10 s";
    EXPECT_EQ(scenario.steps[4].direction, Direction::Left);
    EXPECT_TRUE(scenario.steps[7].flag);
    EXPECT_TRUE(scenario.steps[8].flag);
    EXPECT_EQ(Describe(scenario.steps[1]), R"({"until":"PlayState","timeout":5.0})");
    EXPECT_EQ(scenario.steps[4].moves, (std::vector<float>{20, 40, 60, 80})) << "the stroke of 80 pixels";
    EXPECT_EQ(scenario.steps[9].moves, (std::vector<float>{10, 30.5f}));
    EXPECT_FLOAT_EQ(scenario.steps[9].every, 0.2f);
    EXPECT_EQ(scenario.steps[9].tapOnRelease, "Zero03");
    EXPECT_EQ(Describe(scenario.steps[9]),
              R"({"swipe":"Down","moves":[10.0,30.5],"every":0.2,"tapOnRelease":"Zero03"})");
}

TEST(ScenarioTest, ReadsAHintPress) {
    const ScenarioParse parse = ParseScenario(R"({"steps": [{"hint": true}, {"hint": true, "timeout": 3}]})");
    ASSERT_EQ(parse.error, "");
    EXPECT_EQ(parse.scenario->steps[0].kind, ScenarioStep::Kind::Hint);
    EXPECT_EQ(parse.scenario->steps[0].seconds, 10.0f);
    EXPECT_EQ(Describe(parse.scenario->steps[1]), R"({"hint":true,"timeout":3.0})");
}

TEST(ScenarioTest, ReadsAWaitForAnArrowToTurn) {
    const ScenarioParse parse = ParseScenario(R"({"steps": [{"untilArrow": [3, 1], "points": "Left",
        "timeout": 6}, {"untilArrow": [0, 2], "points": "Up"}]})");
    ASSERT_EQ(parse.error, "");
    const ScenarioStep& step = parse.scenario->steps[0];
    EXPECT_EQ(step.kind, ScenarioStep::Kind::UntilArrow);
    EXPECT_EQ(step.row, 3);
    EXPECT_EQ(step.column, 1);
    EXPECT_EQ(step.direction, Direction::Left);
    EXPECT_EQ(step.seconds, 6.0f);
    EXPECT_EQ(parse.scenario->steps[1].seconds, 10.0f) << "without a timeout it gives up after 10 s";
    EXPECT_EQ(Describe(step), R"({"untilArrow":[3,1],"points":"Left","timeout":6.0})");
}

TEST(ScenarioTest, ReadsAWaitForATileToTurn) {
    const ScenarioParse parse =
        ParseScenario(R"({"steps": [{"untilTile": [1, 4], "becomes": "Hazard", "timeout": 5}]})");
    ASSERT_EQ(parse.error, "");
    const ScenarioStep& step = parse.scenario->steps[0];
    EXPECT_EQ(step.kind, ScenarioStep::Kind::UntilTile);
    EXPECT_EQ(step.row, 1);
    EXPECT_EQ(step.column, 4);
    EXPECT_EQ(step.tileType, TileType::Hazard);
    EXPECT_EQ(Describe(step), R"({"untilTile":[1,4],"becomes":"Hazard","timeout":5.0})");
}

TEST(ScenarioTest, ReadsAWaitForAShuttleToStop) {
    const ScenarioParse parse =
        ParseScenario(R"({"steps": [{"untilShuttle": [1, 4], "at": [2, 4], "timeout": 5}]})");
    ASSERT_EQ(parse.error, "");
    const ScenarioStep& step = parse.scenario->steps[0];
    EXPECT_EQ(step.kind, ScenarioStep::Kind::UntilShuttle);
    EXPECT_EQ(std::tuple(step.row, step.column, step.atRow, step.atColumn), std::tuple(1, 4, 2, 4));
    EXPECT_EQ(Describe(step), R"({"untilShuttle":[1,4],"at":[2,4],"timeout":5.0})");
}

TEST(ScenarioTest, AnEmptyObjectIsAScenarioWithoutSteps) {
    const ScenarioParse parse = ParseScenario("{}");
    ASSERT_TRUE(parse.scenario);
    EXPECT_FALSE(parse.scenario->level);
    EXPECT_TRUE(parse.scenario->steps.empty());
}

TEST(ScenarioTest, FaultsNameTheFieldOrTheStep) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1]", "a scenario must be a JSON object"},
        {R"({"lvel": 1})", "unknown field \"lvel\""},
        {R"({"level": 80})", "\"level\" must be a level number from 0 to 79"},
        {R"({"level": "Level001"})", "\"level\" must be a level number from 0 to 79"},
        {R"({"backend": "up"})", "\"backend\" can only be \"down\""},
        {R"({"playerData": {"Progress": "{}"}})",
         "\"playerData\": \"Progress\" is not UserData, ProgressionData or SettingsData"},
        {R"({"steps": [{"wait": 1}, {"wait": -1}]})",
         "step 1: \"wait\" must be a number of seconds, 0 or more"},
        {R"({"steps": [{"wait": 1}, {"wait": 1e309}]})",
         "not valid JSON: steps[1].wait: the number 1e309 is out of range"},
        {R"({"steps": [{"wait": 1e300}]})", "step 0: \"wait\": 1e+300 seconds is out of range"},
        {R"({"steps": [{"swipe": "UpLeft"}]})", "step 0: \"swipe\" must be Up, Down, Right or Left"},
        {R"({"steps": [{"tap": "Ground"}]})", "step 0: \"tap\" must name a zero, Zero01 to Zero10"},
        {R"({"steps": [{"key": "Enter"}]})",
         "step 0: \"key\" must be Escape, Return, Tab, Up, Down, Left or Right, the keys the game reads"},
        {R"({"steps": [{"swipe": "Up", "moves": []}]})",
         "step 0: \"moves\" must be a list of pixel distances from the press"},
        {R"({"steps": [{"swipe": "Up", "moves": [10, -5]}]})",
         "step 0: \"moves\" must hold pixel distances from 0 to 10000"},
        {R"({"steps": [{"swipe": "Up", "tapOnRelease": "Ground"}]})",
         "step 0: \"tapOnRelease\" must name a zero, Zero01 to Zero10"},
        {R"({"steps": [{"tap": "Zero01", "moves": [1]}]})", "step 0: \"moves\" does not go with \"tap\""},
        {R"({"steps": [{"wait": 1, "timeout": 2}]})", "step 0: \"timeout\" does not go with \"wait\""},
        {R"({"steps": [{"jump": 1}]})",
         "step 0 must be one of wait, until, untilArrow, untilTile, untilShuttle, tap, swipe, press, key, "
         "pause, backend, hint"},
        {R"({"steps": [{"hint": false}]})", "step 0: \"hint\" must be true: it presses the hint button"},
        {R"({"steps": [{"hint": true, "moves": [1]}]})", "step 0: \"moves\" does not go with \"hint\""},
        {R"({"steps": [{"untilArrow": [0, 2]}]})",
         "step 0: \"untilArrow\" needs \"points\", the way to wait for"},
        {R"({"steps": [{"untilArrow": [0], "points": "Up"}]})",
         "step 0: \"untilArrow\" must be the arrow's [row, column], whole numbers from 0"},
        {R"({"steps": [{"untilArrow": [0, -1], "points": "Up"}]})",
         "step 0: \"untilArrow\" must be the arrow's [row, column], whole numbers from 0"},
        {R"({"steps": [{"untilArrow": [0, 1.5], "points": "Up"}]})",
         "step 0: \"untilArrow\" must be the arrow's [row, column], whole numbers from 0"},
        {R"({"steps": [{"untilArrow": [0, 1], "points": "None"}]})",
         "step 0: \"points\" must be Up, Down, Right or Left"},
        {R"({"steps": [{"untilArrow": [0, 1], "points": "Up", "moves": [1]}]})",
         "step 0: \"moves\" does not go with \"untilArrow\""},
        {R"({"steps": [{"untilShuttle": [0, 1]}]})",
         "step 0: \"untilShuttle\" needs \"at\", the cell to wait for"},
        {R"({"steps": [{"untilShuttle": [0, 1], "at": [2]}]})",
         "step 0: \"at\" must be a [row, column] of the board, whole numbers from 0"},
        {R"({"steps": [{"untilTile": [0, 1]}]})",
         "step 0: \"untilTile\" needs \"becomes\", the kind to wait for"},
        {R"({"steps": [{"untilTile": [0, 1], "becomes": "Lava"}]})",
         "step 0: \"becomes\" must name a tile kind, such as Regular or Hazard"},
        {R"({"steps": [{"untilTile": [-1, 1], "becomes": "Hazard"}]})",
         "step 0: \"untilTile\" must be the tile's [row, column], whole numbers from 0"},
    };
    for (const auto& c : cases) {
        const ScenarioParse parse = ParseScenario(c.text);
        EXPECT_FALSE(parse.scenario) << c.text;
        EXPECT_EQ(parse.error, c.error) << c.text;
    }
}

TEST(ScenarioTest, TextThatIsNotJsonSaysSo) {
    const ScenarioParse parse = ParseScenario("{\"steps\": [");
    EXPECT_FALSE(parse.scenario);
    EXPECT_EQ(parse.error.rfind("not valid JSON: ", 0), 0u) << parse.error;
}

}  // namespace
