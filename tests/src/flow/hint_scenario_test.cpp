// The hint button through the whole game, as the simulator plays it: the price it shows, the hint on the
// board until the player acts, the coins it takes once, and the free restart of a play that is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/platform/temporary_data_directory.h"
#include "support/scenario_run.h"

namespace {

using nlohmann::json;

// From the start of the game to the first frame of play on the given board, zeros that do not melt, and
// hints at `hintCost` with the first of a play free in the first `freeHintLevels` levels.
std::string Scenario(const std::string& stage, const std::string& steps, int hintCost = 5,
                     int freeHintLevels = 1) {
    return R"({"titleData": {"heatRange": [0, 0], "hintCost": )" + std::to_string(hintCost) +
           R"(, "freeHintLevels": )" + std::to_string(freeHintLevels) + R"(}, "stage": )" + stage +
           R"(, "steps": [{"until": "TitleState", "timeout": 3}, {"press": "Title.Play"},
                          {"until": "PlayState", "timeout": 4}, )" +
           steps + "]}";
}

std::vector<json> HintEvents(const TemporaryDataDirectory& data) {
    std::vector<json> events;
    std::ifstream file(data.Path() / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        json event = json::parse(line);
        if (event["name"] == "hint") events.push_back(event["parameters"]);
    }
    return events;
}

TEST(HintScenarioTest, TheFirstHintOfAPlayIsFreeTheNextIsPaidOnceAndEachIsReported) {
    // Three strokes home: Right and Down to two intersections, Right to the end point. The deko on the way
    // pays 5 coins at the win.
    const TemporaryDataDirectory data;
    const ScenarioRun run =
        PlayScenario(Scenario(R"(["|S.+", "|  +.E", "collectable Deko Collectable001 0,1"])", R"(
        {"hint": true}, {"swipe": "Right"}, {"wait": 1}, {"hint": true}, {"swipe": "Down"}, {"wait": 1},
        {"swipe": "Right"}, {"until": "LevelCompleteState", "timeout": 3}, {"wait": 0.5},
        {"press": "LevelComplete.TryAgain"}, {"until": "PlayState", "timeout": 4},
        {"swipe": "Right"}, {"wait": 1}, {"hint": true}, {"swipe": "Down"}, {"wait": 1},
        {"hint": true}, {"wait": 0.5}, {"hint": true})"),
                     data.Path());
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Line(2)["hint"]["button"], "Free");
    const json& free = run.Line(3);
    ASSERT_TRUE(free["hint"]["shown"].is_object()) << free.dump();
    EXPECT_EQ(free["hint"]["shown"]["kind"], "stroke");
    EXPECT_EQ(free["hint"]["shown"]["direction"], "Right");
    EXPECT_EQ(free["hint"]["shown"]["stop"], json::array({0, 2}));
    EXPECT_EQ(free["hint"]["button"], "5 more") << "the next hint of the play is paid, and 0 coins pay none";
    EXPECT_EQ(run.Line(4)["hint"]["shown"], nullptr) << "the stroke takes the hint off the board";
    EXPECT_EQ(run.Line(6)["hint"]["shown"], nullptr) << "without the coins, no hint";

    EXPECT_EQ(run.Line(15)["hint"]["button"], "Free") << "a new play, a new free hint";
    EXPECT_EQ(run.Line(16)["hint"]["shown"].value("direction", ""), "Down");
    EXPECT_EQ(run.Line(16)["hint"]["button"], "5");
    const json& paid = run.Line(19);
    EXPECT_EQ(paid["hint"]["shown"].value("direction", ""), "Right");
    EXPECT_EQ(paid["player"]["coins"], 0);
    EXPECT_EQ(paid["hint"]["button"], "5 more");
    const json& after = run.Last();
    EXPECT_EQ(after["player"]["storedBalances"]["CO"], 0) << "paid once, though pressed again";
    EXPECT_EQ(after["hint"]["shown"].value("direction", ""), "Right")
        << "the hint stays until the player acts";

    const std::vector<json> events = HintEvents(data);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (json{{"levelID", 0}, {"movesCount", 0}, {"paid", 0}}));
    EXPECT_EQ(events[1], (json{{"levelID", 0}, {"movesCount", 1}, {"paid", 0}}));
    EXPECT_EQ(events[2], (json{{"levelID", 0}, {"movesCount", 2}, {"paid", 1}}));
}

TEST(HintScenarioTest, WithoutTheCoinsTheButtonSaysHowManyAndNothingIsSearchedOrCharged) {
    const ScenarioRun run = PlayScenario(Scenario(R"(["|S..E"])", R"({"hint": true})", 10, 0));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Line(2)["hint"]["button"], "10 more");
    EXPECT_EQ(run.Last()["hint"]["shown"], nullptr);
    EXPECT_EQ(run.Last()["player"]["storedBalances"]["CO"], 0);
}

TEST(HintScenarioTest, ATapOnTheZeroTheHintNamesKeepsItAndAnyOtherActTakesItOff) {
    // Zero01 stands behind Zero02 and cannot move before it: the hint says to choose Zero02.
    const std::string stage = R"(["|SS.E"])";
    const ScenarioRun run =
        PlayScenario(R"({"titleData": {"heatRange": [0, 0]}, "stage": )" + stage + R"(, "steps": [
        {"until": "TitleState", "timeout": 3}, {"press": "Title.Play"},
        {"until": "ZeroSelectionState", "timeout": 4}, {"wait": 0.2},
        {"hint": true}, {"tap": "Zero02"}, {"swipe": "Right"}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& hint = run.Line(4)["hint"]["shown"];
    ASSERT_TRUE(hint.is_object()) << run.Line(4).dump();
    EXPECT_EQ(hint["zero"], "Zero02");
    EXPECT_EQ(hint["chooseZeroFirst"], true);
    EXPECT_EQ(hint["path"].front(), json::array({0, 1})) << "the ring under the zero to choose";
    EXPECT_EQ(run.Line(5)["hint"]["shown"].value("zero", ""), "Zero02") << "its stroke is still to come";
    EXPECT_EQ(run.Line(6)["hint"]["shown"], nullptr);
}

TEST(HintScenarioTest, AStrokeThatLosesThePlaySaysSoAndOffersAFreeRestart) {
    // Past the trapdoor, the zero cannot come back to the end point.
    const TemporaryDataDirectory data;
    const ScenarioRun run = PlayScenario(Scenario(R"(["|E.S.T."])", R"(
        {"swipe": "Right"}, {"wait": 1}, {"hint": true}, {"press": "Level.HintRestart"},
        {"until": "LevelInitState", "timeout": 4}, {"until": "PlayState", "timeout": 4}, {"hint": true})"),
                                         data.Path());
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& lost = run.Line(5);
    ASSERT_TRUE(lost["hint"]["shown"].is_object()) << lost.dump();
    EXPECT_EQ(lost["hint"]["shown"]["kind"], "cannot be won");
    EXPECT_EQ(lost["hint"]["caption"], "This play cannot be won.");
    EXPECT_EQ(lost["player"]["storedBalances"]["CO"], 0);
    const json& again = run.Last();
    EXPECT_EQ(again["hint"]["shown"].value("direction", ""), "Left") << "the new play starts over";
    EXPECT_EQ(again["zeros"][0]["movesCount"], 0);
    EXPECT_EQ(HintEvents(data).size(), 2u);
}

TEST(HintScenarioTest, FollowingTheHintsWinsALevelWithABlinkingTileAndEveryCherry) {
    // The scenario presses the hint button before every move and makes the move the hint shows.
    std::ifstream file(std::filesystem::path(THAW_TEST_DATA_DIR) / "scenarios" / "hints_level_036.json");
    std::stringstream text;
    text << file.rdbuf();
    const ScenarioRun run = PlayScenario(text.str());
    ASSERT_EQ(run.status, 0) << run.messages;
    const json steps = json::parse(text.str())["steps"];
    int hints = 0;
    bool waited = false;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        if (!steps[step].contains("hint")) continue;
        const json& shown = run.Line(step)["hint"]["shown"];
        ASSERT_TRUE(shown.is_object()) << "no hint at step " << step;
        ++hints;
        // The stroke the scenario makes next is the one the hint shows, after the wait it asks for.
        std::size_t next = step + 1;
        if (shown["kind"] == "wait") {
            waited = true;
            EXPECT_EQ(run.Line(step)["hint"]["caption"], "Wait for it…");
            EXPECT_NEAR(steps[next]["wait"].get<double>(), shown["waitSeconds"].get<double>(), 0.01);
            ++next;
        }
        EXPECT_EQ(steps[next]["swipe"], shown["direction"]) << "step " << next;
    }
    EXPECT_EQ(hints, 6);
    EXPECT_TRUE(waited) << "the blinking tile is waited for once";
    EXPECT_EQ(run.Last()["gameState"], "LevelCompleteState");
    EXPECT_EQ(run.Last()["collected"].size(), 3u);
}

}  // namespace
