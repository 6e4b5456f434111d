// Play from the keyboard, as the simulator plays it: Return presses the main button, Tab picks the next
// zero, an arrow slides the selected zero in that board direction.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario_run.h"

namespace {

using nlohmann::json;

// Two rows, one zero each, with end points two tiles to the right; zeros that do not melt.
constexpr const char* kTwoZeros = R"({"titleData": {"heatRange": [0, 0]}, "stage": ["|S..E", "|", "|S..E"],
    "steps": [{"until": "TitleState", "timeout": 3}, {"wait": 0.5}, {"key": "Return"}, {"wait": 0.3},
              {"until": "ZeroSelectionState", "timeout": 4}, {"wait": 0.2},
              {"key": "Tab"}, {"key": "Tab"}, {"key": "Tab"},
              {"key": "Right"}, {"wait": 1}, {"key": "Right"}, {"until": "LevelCompleteState", "timeout": 3}]})";

TEST(KeyboardPlayScenarioTest, ReturnStartsTabCyclesTheZerosAndArrowsSlideTheSelectedOneHome) {
    const ScenarioRun run = PlayScenario(kTwoZeros);
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Line(4)["gameState"], "ZeroSelectionState") << "Return pressed the title's play button";
    EXPECT_EQ(run.Line(6)["currentZero"], "Zero01");
    EXPECT_EQ(run.Line(7)["currentZero"], "Zero02");
    EXPECT_EQ(run.Line(8)["currentZero"], "Zero01") << "Tab wraps round to the first zero";
    const auto zero01 = [](const json& line) { return line["zeros"][0]; };
    const auto zero02 = [](const json& line) { return line["zeros"][1]; };
    // Right slides Zero01 to its end point; Zero02 has not moved.
    EXPECT_TRUE(zero01(run.Line(10))["isInEndPoint"]) << run.Line(10).dump();
    EXPECT_EQ(zero02(run.Line(10))["movesCount"], 0);
    // The play handed over to Zero02, and Right takes it home too.
    EXPECT_EQ(run.Line(10)["currentZero"], "Zero02");
    EXPECT_EQ(zero02(run.Line(11))["movesCount"], 1);
    EXPECT_EQ(run.Line(12)["gameState"], "LevelCompleteState");
}

// In the main menu the arrows and Tab step through the levels as the picker's buttons do, and Return
// presses play.
TEST(KeyboardPlayScenarioTest, TheLevelPickerStepsWithTheArrowsAndTab) {
    const ScenarioRun run =
        PlayScenario(R"({"steps": [{"until": "TitleState", "timeout": 3}, {"press": "Title.Play"},
        {"until": "PlayState", "timeout": 4}, {"key": "Escape"}, {"until": "MainMenuState", "timeout": 2},
        {"wait": 0.5}, {"key": "Up"}, {"key": "Tab"}, {"key": "Down"}, {"key": "Down"}, {"key": "Down"},
        {"key": "Return"}, {"wait": 0.5}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    struct Case {
        std::size_t line;
        int level;
    };
    for (const Case& c : {Case{6, 1}, Case{7, 2}, Case{8, 1}, Case{9, 0}, Case{10, 0}})
        EXPECT_EQ(run.Line(c.line)["level"], c.level) << "step " << c.line;
    EXPECT_NE(run.Last()["gameState"], "MainMenuState") << "Return pressed play";
}

}  // namespace
