// The play states through the whole game, as the simulator plays it: boards written in the tests, swipes
// and taps through the pointer input, time in frames of 1/60 s.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario_run.h"

namespace {

using nlohmann::json;

// From the start of the game to the first frame of play on the given board, with zeros that do not melt
// unless the test says otherwise.
std::string Scenario(const std::string& stage, const std::string& steps,
                     const std::string& heatRange = "[0, 0]") {
    return R"({"titleData": {"heatRange": )" + heatRange + R"(}, "stage": )" + stage + R"(, "steps": [
        {"until": "TitleState", "timeout": 3}, {"press": "Title.Play"},
        {"until": "LevelInitState", "timeout": 3}, )" +
           steps + "]}";
}

const json& ZeroOf(const json& line, const std::string& id) {
    for (const json& zero : line["zeros"])
        if (zero["id"] == id) return zero;
    static const json none;
    return none;
}

json Position(float x, float z) { return json::array({x, 0.0, z}); }

constexpr double kFrame = 1.0 / 60.0;

TEST(PlayScenarioTest, ALoneZeroPlaysOneSecondAfterTheDoorOpensAndStaysSelectedWhenTapped) {
    const ScenarioRun run = PlayScenario(Scenario(R"(["|S..E"])", R"(
        {"until": "PlayState", "timeout": 2}, {"tap": "Zero01"})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    const double opened = run.Line(2)["t"];
    const json& playing = run.Line(3);
    EXPECT_NEAR(playing["t"].get<double>() - opened, 1.0, 1.5 * kFrame);
    EXPECT_EQ(playing["currentZero"], "Zero01");
    EXPECT_EQ(run.Line(4)["gameState"], "PlayState");
    EXPECT_EQ(run.Line(4)["currentZero"], "Zero01");
}

// Two rows, one zero each; Zero01 on the top row.
constexpr const char* kTwoZeros = R"(["|S..E", "|", "|S..E"])";

TEST(PlayScenarioTest, TwoZerosWaitForATapAndASecondTapGivesTheChoiceBack) {
    const ScenarioRun run = PlayScenario(Scenario(kTwoZeros, R"(
        {"until": "ZeroSelectionState", "timeout": 2}, {"wait": 0.2},
        {"tap": "Zero01"}, {"tap": "Zero01"}, {"wait": 0.2}, {"tap": "Zero01"}, {"tap": "Zero02"})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Line(3)["currentZero"], "None");
    EXPECT_EQ(run.Line(5)["gameState"], "PlayState");
    EXPECT_EQ(run.Line(5)["currentZero"], "Zero01");
    EXPECT_EQ(run.Line(6)["gameState"], "ZeroSelectionState");
    EXPECT_EQ(run.Line(6)["currentZero"], "None");
    EXPECT_EQ(run.Line(8)["currentZero"], "Zero01");
    EXPECT_EQ(run.Line(9)["gameState"], "PlayState")
        << "tapping another zero selects it without leaving play";
    EXPECT_EQ(run.Line(9)["currentZero"], "Zero02");
}

TEST(PlayScenarioTest, AnArrivalHandsOverToTheNextZeroAndTheLastWinsTheLevelAfterSixTenths) {
    const ScenarioRun run = PlayScenario(Scenario(kTwoZeros, R"(
        {"until": "ZeroSelectionState", "timeout": 2}, {"wait": 0.2}, {"tap": "Zero01"},
        {"swipe": "Right"}, {"wait": 1},
        {"swipe": "Right"}, {"until": "GameStates.EndPointState", "timeout": 2},
        {"until": "LevelCompleteState", "timeout": 1})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    // The first arrival passes through the end-point state within its frame.
    const json& handedOver = run.Line(7);
    EXPECT_EQ(handedOver["gameState"], "PlayState");
    EXPECT_EQ(handedOver["currentZero"], "Zero02");
    EXPECT_TRUE(ZeroOf(handedOver, "Zero01")["isInEndPoint"]);
    EXPECT_FALSE(ZeroOf(handedOver, "Zero02")["isInEndPoint"]);

    const double lastArrived = run.Line(9)["t"];
    EXPECT_NEAR(run.Line(10)["t"].get<double>() - lastArrived, 0.6, 1.5 * kFrame);
    EXPECT_EQ(run.Line(10)["screens"], json::array({"LevelComplete"}));
}

TEST(PlayScenarioTest, PausingWhileTheLevelIsBeingWonLeavesItUnwon) {
    const ScenarioRun run = PlayScenario(Scenario(R"(["|S..E"])", R"(
        {"until": "PlayState", "timeout": 2}, {"swipe": "Right"},
        {"until": "GameStates.EndPointState", "timeout": 2}, {"key": "Escape"}, {"wait": 1})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Line(6)["gameState"], "MainMenuState");
    EXPECT_EQ(run.Last()["gameState"], "MainMenuState");
    EXPECT_EQ(run.Last()["screens"], json::array({"MainMenu"}));
    EXPECT_TRUE(StoredProgression(run.Last()).is_null()) << "no result was recorded";
}

TEST(PlayScenarioTest, PausingWhileTheLevelOpensKeepsThePlayWaitingForContinue) {
    const ScenarioRun run = PlayScenario(Scenario(R"(["|S..E"])", R"(
        {"key": "Escape"}, {"wait": 1.5}, {"press": "MainMenu.Continue"}, {"until": "PlayState", "timeout": 1})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Line(4)["gameState"], "MainMenuState") << "the opening's second passed under the menu";
    EXPECT_EQ(run.Line(4)["screens"], json::array({"MainMenu"}));
    EXPECT_EQ(run.Last()["currentZero"], "Zero01");
}

TEST(PlayScenarioTest, AnArrowThatSendsTheZeroNowhereLetsItBeSwipedAway) {
    // The arrow points off the board, so it pushes nothing and the zero rests on it, free to leave.
    const ScenarioRun run = PlayScenario(Scenario(R"(["|S.>", "|E"])", R"(
        {"until": "PlayState", "timeout": 2}, {"swipe": "Right"}, {"wait": 1}, {"swipe": "Left"}, {"wait": 1})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& onArrow = ZeroOf(run.Line(5), "Zero01");
    EXPECT_EQ(onArrow["position"], Position(0, 2));
    EXPECT_EQ(onArrow["movesCount"], 1);
    const json& afterSwipe = ZeroOf(run.Last(), "Zero01");
    EXPECT_EQ(afterSwipe["position"], Position(0, 0));
    EXPECT_EQ(afterSwipe["movesCount"], 2);
}

TEST(PlayScenarioTest, AnOverheatedZeroEndsThePlaySixTenthsLaterWhateverThePlayerDoes) {
    // 100 health a second: the zero, off its spawn point, melts within a second of the first swipe.
    const ScenarioRun run = PlayScenario(Scenario(R"(["|S..", "|  E"])", R"(
        {"until": "PlayState", "timeout": 2}, {"swipe": "Right"}, {"wait": 1.0},
        {"swipe": "Down"}, {"key": "Escape"}, {"until": "GameOverState", "timeout": 1})",
                                                  "[100, 100]"));
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& melted = run.Line(5);
    EXPECT_EQ(ZeroOf(melted, "Zero01")["health"], 0.0);
    EXPECT_EQ(ZeroOf(melted, "Zero01")["state"], "OverheatState");
    EXPECT_EQ(melted["gameState"], "PlayState");
    EXPECT_EQ(ZeroOf(run.Line(6), "Zero01")["position"], ZeroOf(melted, "Zero01")["position"])
        << "swipe ignored";
    EXPECT_EQ(run.Line(7)["gameState"], "PlayState") << "the pause is refused once the play is lost";
    EXPECT_LT(run.Last()["t"].get<double>() - melted["t"].get<double>(), 0.6);
    EXPECT_EQ(run.Last()["screens"], json::array({"GameOver"}));
    EXPECT_EQ(StoredProgression(run.Last())["levelsData"][0]["state"], 2) << "recorded as played";
}

TEST(PlayScenarioTest, TheZeroThatRunsOutOfHealthBreaksSelectedOrNotAndTapsThenChangeNothing) {
    // Zero02 melts from its swipe on; Zero01, selected afterwards, has never moved and rests on its spawn
    // point without melting.
    const ScenarioRun run = PlayScenario(Scenario(kTwoZeros, R"(
        {"until": "ZeroSelectionState", "timeout": 2}, {"wait": 0.2}, {"tap": "Zero02"}, {"swipe": "Left"},
        {"tap": "Zero01"}, {"wait": 1.0}, {"tap": "Zero01"}, {"tap": "Zero02"},
        {"until": "GameOverState", "timeout": 1})",
                                                  "[100, 100]"));
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& melted = run.Line(8);
    ASSERT_EQ(melted["gameState"], "PlayState");
    EXPECT_EQ(ZeroOf(melted, "Zero02")["health"], 0.0);
    EXPECT_EQ(ZeroOf(melted, "Zero02")["state"], "OverheatState");
    EXPECT_EQ(ZeroOf(melted, "Zero01")["state"], "InTargetPositionState") << "the selected zero is whole";
    EXPECT_EQ(melted["currentZero"], "Zero01");
    for (std::size_t tap : {9u, 10u}) {
        EXPECT_EQ(run.Line(tap)["gameState"], "PlayState") << "step " << tap;
        EXPECT_EQ(run.Line(tap)["currentZero"], "Zero01") << "step " << tap;
    }
    EXPECT_EQ(run.Last()["screens"], json::array({"GameOver"}));
}

TEST(PlayScenarioTest, ASecondLossOfAPlayLeavesThePlayerOnTheMainMenuTheyWentTo) {
    // The zero melts a second after the swipe, resting on a hazard that comes on a little later: the play
    // is lost twice, 0.2 s apart.
    const ScenarioRun run = PlayScenario(Scenario(R"(["legend d Regular hazard=delayed delayTime=0.9",
                                                     "|S.d", "|  E"])",
                                                  R"(
        {"until": "PlayState", "timeout": 2}, {"swipe": "Right"}, {"until": "GameOverState", "timeout": 2},
        {"key": "Escape"}, {"wait": 0.5})",
                                                  "[100, 100]"));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(ZeroOf(run.Line(5), "Zero01")["state"], "HazardState") << "the hazard came on";
    EXPECT_EQ(run.Line(6)["gameState"], "MainMenuState");
    EXPECT_EQ(run.Last()["gameState"], "MainMenuState");
    EXPECT_EQ(run.Last()["screens"], json::array({"MainMenu"}));
}

TEST(PlayScenarioTest, AHazardTileBreaksTheZeroItCarriesAcross) {
    const ScenarioRun run = PlayScenario(Scenario(R"(["|S.X.E"])", R"(
        {"until": "PlayState", "timeout": 2}, {"swipe": "Right"}, {"until": "GameOverState", "timeout": 2})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& zero = ZeroOf(run.Last(), "Zero01");
    EXPECT_EQ(zero["state"], "HazardState");
    EXPECT_EQ(zero["health"], 0.0);
    EXPECT_LT(zero["position"][2].get<double>(), 3.0) << "halted where it broke";
    EXPECT_EQ(StoredProgression(run.Last())["levelsData"][0]["state"], 2);
}

TEST(PlayScenarioTest, AHazardThatComesUpUnderTheZeroLosesThePlayAndIsRecordedAsALoss) {
    const ScenarioRun run = PlayScenario(Scenario(R"(["legend h Regular hazard=plain", "|S.h.E"])", R"(
        {"until": "PlayState", "timeout": 2}, {"swipe": "Right"}, {"until": "GameOverState", "timeout": 2},
        {"press": "GameOver.Home"}, {"until": "MainMenuState", "timeout": 1}, {"press": "MainMenu.Continue"},
        {"until": "LevelInitState", "timeout": 2})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& lost = run.Line(5);
    EXPECT_EQ(ZeroOf(lost, "Zero01")["state"], "HazardState");
    EXPECT_EQ(StoredProgression(lost)["levelsData"][0]["state"], 2) << "a loss, not a pass";
    EXPECT_EQ(run.Last()["gameState"], "LevelInitState") << "continue starts the lost level afresh";
}

TEST(PlayScenarioTest, ACherryCountsOnceAndEveryDekoCounts) {
    const ScenarioRun run = PlayScenario(Scenario(R"(["|E.S..", "collectable Cherry Collectable002 0,3",
                                                     "collectable Deko Collectable001 0,4"])",
                                                  R"(
        {"until": "PlayState", "timeout": 2}, {"swipe": "Right"}, {"wait": 1}, {"swipe": "Left"},
        {"until": "LevelCompleteState", "timeout": 3}, {"wait": 0.5})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Line(5)["collected"], json::array({"Collectable002"}));
    EXPECT_EQ(run.Line(5)["dekos"], 1);
    EXPECT_EQ(run.Last()["collected"], json::array({"Collectable002"}))
        << "passing its cell again adds nothing";
    EXPECT_EQ(run.Last()["player"]["coins"], 5);
    EXPECT_EQ(StoredProgression(run.Last())["levelsData"][0]["collectableCount"], 1);
}

// A run of pointer movements, one a frame, from `from` pixels away from the press on.
std::string Moves(int count, int from = 30) {
    json moves = json::array();
    for (int i = 0; i < count; ++i) moves.push_back(from + i);
    return moves.dump();
}

struct StrokeCase {
    const char* name;
    std::string stage;
    // From the door's opening on.
    std::string steps;
    // How the zero stands at the end, and the zero selected then.
    std::string zero;
    json position;  // null: in its end point
    int movesCount;
    std::string currentZero = "Zero01";
};

TEST(PlayScenarioTest, OneStrokeOfTheFingerIsOneMove) {
    const std::string oneZero = R"({"until": "PlayState", "timeout": 2}, )";
    const std::string firstOfTwo =
        R"({"until": "ZeroSelectionState", "timeout": 2}, {"wait": 0.2}, {"tap": "Zero01"}, )";
    const StrokeCase cases[] = {
        {"an intersection one cell away stops the slide", R"(["|S+..", "| E"])",
         oneZero + R"({"swipe": "Right"}, {"wait": 1})", "Zero01", Position(0, 1), 1},
        {"an intersection two cells away stops the slide", R"(["|S.+..", "|  E"])",
         oneZero + R"({"swipe": "Right"}, {"wait": 1})", "Zero01", Position(0, 2), 1},
        {"an intersection three cells away stops the slide", R"(["|S..+..", "|   E"])",
         oneZero + R"({"swipe": "Right"}, {"wait": 1})", "Zero01", Position(0, 3), 1},
        {"a long, slow stroke is still one move", R"(["|S+..", "| E"])",
         oneZero + R"({"swipe": "Right", "moves": )" + Moves(40) + R"(, "every": 0.05}, {"wait": 0.5})",
         "Zero01", Position(0, 1), 1},
        {"a stroke made while the zero still slides is its next move", R"(["|S....", "|    .", "|    E"])",
         oneZero + R"({"swipe": "Right"}, {"wait": 0.25}, {"swipe": "Down"}, {"wait": 1.5})", "Zero01",
         nullptr, 2},
        {"leaving an intersection does not wait for the stroke to end", R"(["|S+", "| .", "| .", "| E"])",
         oneZero + R"({"swipe": "Right"}, {"wait": 0.5}, {"swipe": "Down", "moves": )" + Moves(60) + "}",
         "Zero01", nullptr, 2},
        {"a stroke that goes on after a hand-over moves nothing more", R"(["|SE", "|", "|S...E"])",
         firstOfTwo + R"({"swipe": "Right", "moves": )" + Moves(12) + R"(, "every": 0.1}, {"wait": 0.5})",
         "Zero02", Position(2, 0), 0, "Zero02"},
        {"a tap in the frame of the release selects the zero tapped", R"(["|S...E", "|", "|S...E"])",
         firstOfTwo + R"({"swipe": "Right", "tapOnRelease": "Zero02"}, {"wait": 1})", "Zero01",
         Position(0, 4), 1, "Zero02"},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScenarioRun run = PlayScenario(Scenario(c.stage, c.steps));
        ASSERT_EQ(run.status, 0) << run.messages;
        const json& zero = ZeroOf(run.Last(), c.zero);
        if (c.position.is_null()) {
            EXPECT_EQ(zero["isInEndPoint"], true);
        } else {
            EXPECT_EQ(zero["position"], c.position);
        }
        EXPECT_EQ(zero["movesCount"], c.movesCount);
        EXPECT_EQ(run.Last()["currentZero"], c.currentZero);
    }
}

TEST(PlayScenarioTest, ATeleportCarriesTheZeroAcrossUnlessAnotherZeroHoldsItsFarEnd) {
    // Zero01 stops on the linked tile at 0,1, whose far end is 2,2: free floor, or Zero02's spawn point.
    const struct {
        const char* stage;
        json zero01;
    } cases[] = {
        {R"(["legend a Regular child=2,2", "|Sa", "|", "|E .", "|S"])", Position(2, 2)},
        {R"(["legend a Regular child=2,2", "|Sa", "|", "|E S"])", Position(0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        const ScenarioRun run = PlayScenario(Scenario(c.stage, R"(
            {"until": "ZeroSelectionState", "timeout": 2}, {"wait": 0.2}, {"tap": "Zero01"},
            {"swipe": "Right"}, {"wait": 1})"));
        ASSERT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(ZeroOf(run.Last(), "Zero01")["position"], c.zero01);
        EXPECT_NE(ZeroOf(run.Last(), "Zero02")["position"], c.zero01);
    }
}

}  // namespace
