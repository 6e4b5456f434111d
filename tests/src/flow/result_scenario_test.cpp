// The main menu and the results of a level: resuming, the cherry threshold, the messages after a win or a
// loss and their rewards, as the simulator plays them.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario_run.h"

namespace {

using nlohmann::json;

// A scenario on a board of the test's at `level`: the steps start in the first frame of play.
std::string Scenario(const std::string& fields, const std::string& steps) {
    return R"({)" + fields + R"(, "steps": [
        {"until": "TitleState", "timeout": 3}, {"press": "Title.Play"}, {"until": "PlayState", "timeout": 4}, )" +
           steps + "]}";
}

// Won with one swipe to the right; lost with one swipe to the right.
constexpr const char* kWinning = R"("stage": ["|S.E"])";
constexpr const char* kLosing = R"("stage": ["|SX.E"])";
constexpr const char* kWin =
    R"({"swipe": "Right"}, {"until": "LevelCompleteState", "timeout": 2}, {"wait": 0.5})";
constexpr const char* kLoss =
    R"({"swipe": "Right"}, {"until": "GameOverState", "timeout": 2}, {"wait": 0.5})";

json TitleStageShown(const engine::Scene& scene) { return IsShown(scene, "TitleStage"); }

std::string Title(const json& line) {
    return line["notification"].is_null() ? "" : line["notification"]["title"].get<std::string>();
}

TEST(ResultScenarioTest, ContinueResumesAPausedPlayExactlyWhereItWas) {
    const ScenarioRun run = PlayScenario(Scenario(R"("titleData": {"heatRange": [1, 1]},
        "stage": ["|S..", "|  .", "|  E"])",
                                                  R"(
        {"swipe": "Right"}, {"wait": 1}, {"key": "Escape"}, {"wait": 2}, {"press": "MainMenu.Continue"},
        {"until": "PlayState", "timeout": 1}, {"swipe": "Down"}, {"until": "LevelCompleteState", "timeout": 2})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& paused = run.Line(5);
    EXPECT_EQ(paused["gameState"], "MainMenuState");
    const json& resumed = run.Line(8);
    EXPECT_EQ(resumed["zeros"][0]["position"], json::array({0.0, 0.0, 2.0}));
    EXPECT_NEAR(resumed["zeros"][0]["health"].get<double>(), paused["zeros"][0]["health"].get<double>(), 0.35)
        << "no melting in the menu";
    EXPECT_EQ(resumed["currentZero"], "Zero01");
    EXPECT_EQ(run.Last()["gameState"], "LevelCompleteState");
}

TEST(ResultScenarioTest, ContinueAfterChoosingAnotherLevelGoesThroughTheDoor) {
    const ScenarioRun run = PlayScenario(Scenario(kWinning, R"(
        {"key": "Escape"}, {"press": "MainMenu.Up"}, {"wait": 0.5}, {"press": "MainMenu.Continue"},
        {"until": "TransitionState", "timeout": 1}, {"until": "LevelInitState", "timeout": 2})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Line(5)["level"], 1);
    EXPECT_EQ(run.Last()["level"], 1);
}

TEST(ResultScenarioTest, ALevelThatNeedsMoreCherriesShowsWhyAndItsButtonOpensTheMainMenu) {
    const ScenarioRun run = PlayScenario(R"({"levelData": {"minCherries": 3}, "steps": [
        {"until": "TitleState", "timeout": 3}, {"press": "Title.Play"}, {"wait": 0.5},
        {"press": "Notification.Yes"}, {"until": "MainMenuState", "timeout": 1}]})",
                                         {}, std::nullopt, TitleStageShown);
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.looks.at(2), true) << "the title's board stays behind the notification";
    EXPECT_EQ(run.looks.back(), false) << "the menu stands over the sky, not over the title's snowfield";
    const json& refused = run.Line(2);
    EXPECT_EQ(refused["gameState"], "TitleState");
    EXPECT_EQ(refused["notification"]["title"], "Not enough cherries");
    EXPECT_EQ(refused["notification"]["content"],
              "Cherries needed for this level: 3. Replay earlier levels to collect more!");
    EXPECT_EQ(run.Last()["screens"], json::array({"MainMenu"}));
}

TEST(ResultScenarioTest, WinningTheLastMissingLevelCongratulatesOnceAndCountsTheCherriesLeft) {
    // The eighty levels; all but the last passed, with one cherry between them. The record of the level after
    // the last one holds none of the game's cherries, whatever it says.
    std::string passed = R"({"id": 80, "state": 1, "collectableCount": 3, "playCount": 1})";
    for (int id = 0; id < 79; ++id)
        passed += std::string(R"(, {"id": )") + std::to_string(id) + R"(, "state": 3, "collectableCount": )" +
                  (id == 0 ? "1" : "0") + R"(, "playCount": 1})";
    const ScenarioRun run =
        PlayScenario(Scenario(R"("level": 79, "stage": ["|S.E"], "levelData": {"cameraBounds": null},
        "playerData": {"ProgressionData":
        {"currentLevelID": 79, "levelsData": [)" +
                                  passed + "]}}",
                              std::string(kWin) + R"(, {"press": "Notification.Yes"}, {"wait": 0.5},
        {"press": "LevelComplete.TryAgain"}, {"until": "PlayState", "timeout": 3}, )" +
                                  kWin));
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& first = run.Line(5);
    EXPECT_EQ(Title(first), "You did it!");
    EXPECT_EQ(first["notification"]["content"],
              "You have passed every level of Thaw! Cherries still hidden in the levels: 239.");
    EXPECT_TRUE(StoredUserData(first)["hasSeenEndOfGamePanel"]);
    EXPECT_EQ(run.Last()["gameState"], "LevelCompleteState");
    EXPECT_EQ(Title(run.Last()), "") << "never again";
}

TEST(ResultScenarioTest, TheNextLevelIsOfferedAfterEnoughLossesAndLeadsIntoIt) {
    const ScenarioRun run =
        PlayScenario(Scenario(std::string(kLosing) + R"(, "titleData": {"playCountForNextLevelPanel": 2})",
                              std::string(kLoss) + R"(, {"press": "GameOver.TryAgain"},
        {"until": "PlayState", "timeout": 3}, )" +
                                  kLoss + R"(, {"press": "Notification.Yes"},
        {"until": "LevelInitState", "timeout": 2})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(Title(run.Line(5)), "") << "one loss is not enough";
    EXPECT_EQ(Title(run.Line(10)), "Feeling stuck?");
    EXPECT_EQ(run.Last()["level"], 1);
    EXPECT_EQ(StoredProgression(run.Line(10))["levelsData"][0]["playCount"], 2);
}

TEST(ResultScenarioTest, TheNextLevelIsNotOfferedForALevelAlreadyPassed) {
    const ScenarioRun run =
        PlayScenario(Scenario(std::string(kLosing) + R"(, "titleData": {"playCountForNextLevelPanel": 1},
        "playerData": {"ProgressionData": {"currentLevelID": 0, "levelsData": [{"id": 0, "state": 3, "collectableCount": 0,
                                                                               "playCount": 4}]}})",
                              kLoss));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Last()["gameState"], "GameOverState");
    EXPECT_EQ(Title(run.Last()), "");
}

// Rate-us offers from the first session on, after one play, for players with up to 5 lives.
constexpr const char* kRateUs =
    R"("titleData": {"sessionCountForRateUs": 1, "playCountForLevelCompleteRateUs": 1, "livesCountForGameOverRateUs": 5,
                     "livesPerRewardedVideo": 3})";

TEST(ResultScenarioTest, RatingAfterAWinOpensTheStoreAndRewardsLives) {
    const ScenarioRun run =
        PlayScenario(Scenario(std::string(kWinning) + ", " + kRateUs,
                              std::string(kWin) + R"(, {"press": "RateUs.Yes"}, {"wait": 0.5})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& offered = run.Line(5);
    EXPECT_EQ(Title(offered), "Enjoying Thaw?");
    EXPECT_EQ(offered["notification"]["content"],
              "Rate us on the store and get 3 extra lives as a thank-you!");
    EXPECT_EQ(offered["player"]["lives"], 5);

    const json& rated = run.Last();
    EXPECT_EQ(rated["openedUrls"],
              json::array({"https://play.google.com/store/apps/details?id=com.thawgames.thaw"}));
    EXPECT_EQ(rated["player"]["lives"], 8);
    EXPECT_EQ(Title(rated), "Thank you!");
    EXPECT_TRUE(StoredUserData(rated)["hasRatedUs"]);
}

TEST(ResultScenarioTest, ALossOffersTheRatingOnlyToAPlayerShortOfLives) {
    const ScenarioRun offered = PlayScenario(Scenario(std::string(kLosing) + ", " + kRateUs, kLoss));
    ASSERT_EQ(offered.status, 0) << offered.messages;
    EXPECT_EQ(Title(offered.Last()), "Running low on lives?");

    const ScenarioRun notOffered =
        PlayScenario(Scenario(std::string(kLosing) + R"(, "titleData": {"sessionCountForRateUs": 1,
        "livesCountForGameOverRateUs": 4})",
                              kLoss));
    ASSERT_EQ(notOffered.status, 0) << notOffered.messages;
    EXPECT_EQ(Title(notOffered.Last()), "");
}

TEST(ResultScenarioTest, AResultLeftAtOnceShowsItsOffersNowhereElse) {
    struct Case {
        const char* stage;
        const char* state;
    };
    for (const Case& c : {Case{kWinning, "LevelCompleteState"}, Case{kLosing, "GameOverState"}}) {
        const std::string leave = std::string(R"({"swipe": "Right"}, {"until": ")") + c.state +
                                  R"(", "timeout": 2}, {"key": "Escape"}, {"wait": 0.5})";
        const ScenarioRun run = PlayScenario(Scenario(std::string(c.stage) + ", " + kRateUs, leave));
        ASSERT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.Last()["gameState"], "MainMenuState") << c.state;
        EXPECT_EQ(Title(run.Last()), "") << c.state << ": no offer over the main menu";
        EXPECT_EQ(run.Last()["screens"], json::array({"MainMenu"})) << c.state;
    }
}

TEST(ResultScenarioTest, RatingFromTheSettingsRewardsNothing) {
    const ScenarioRun run = PlayScenario(Scenario(kWinning, R"(
        {"key": "Escape"}, {"press": "MainMenu.Settings"}, {"until": "SettingsState", "timeout": 1},
        {"press": "Settings.RateUs"}, {"press": "Settings.Music.Off"}, {"wait": 0.5}, {"press": "Settings.Close"},
        {"until": "MainMenuState", "timeout": 1}, {"wait": 0.1})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& rated = run.Line(7);
    EXPECT_EQ(rated["openedUrls"].size(), 1u);
    EXPECT_EQ(rated["player"]["lives"], 5);
    EXPECT_EQ(Title(rated), "");
    const json settings = json::parse(run.Last()["player"]["stored"]["SettingsData"].get<std::string>());
    EXPECT_FALSE(settings["musicIsActive"]) << "saved as the panel closes";
}

// The back key in the settings closes the quit question the exit button asked, and only then the panel:
// no question is left open over the main menu.
TEST(ResultScenarioTest, TheBackKeyInTheSettingsClosesTheQuitQuestionFirst) {
    const ScenarioRun run = PlayScenario(Scenario(kWinning, R"(
        {"key": "Escape"}, {"press": "MainMenu.Settings"}, {"until": "SettingsState", "timeout": 1},
        {"press": "Settings.Exit"}, {"wait": 0.3}, {"key": "Escape"}, {"wait": 0.3}, {"key": "Escape"},
        {"until": "MainMenuState", "timeout": 1}, {"wait": 0.3})"));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(Title(run.Line(6)), "Leaving so soon?");
    EXPECT_EQ(Title(run.Line(8)), "");
    EXPECT_EQ(run.Line(8)["gameState"], "SettingsState");
    EXPECT_EQ(run.Last()["gameState"], "MainMenuState");
    EXPECT_EQ(Title(run.Last()), "");
    EXPECT_FALSE(run.Last()["quit"]);
}

}  // namespace
