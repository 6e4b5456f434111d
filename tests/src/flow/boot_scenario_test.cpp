// The start of the game and what happens around it, as the simulator plays it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "src/platform/temporary_data_directory.h"
#include "support/scenario_run.h"

namespace {

using nlohmann::json;

json Notification(const std::string& title, const std::string& content) {
    return {{"title", title}, {"content", content}};
}

TEST(BootScenarioTest, WithoutTheBackendTheTitleWaitsASecondThenTryAgainStartsOverOnceItIsBack) {
    const ScenarioRun run = PlayScenario(R"({"backend": "down", "steps": [
        {"until": "NoConnectionState", "timeout": 3}, {"wait": 1}, {"backend": "up"},
        {"press": "Notification.Yes"}, {"until": "InitState", "timeout": 1}, {"until": "TitleState", "timeout": 3}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& refused = run.Line(0);
    EXPECT_NEAR(refused["t"].get<double>(), 1.0, 0.05);
    EXPECT_EQ(refused["notification"], Notification("No Connection", "You need internet to play"));
    EXPECT_EQ(run.Line(1)["gameState"], "NoConnectionState") << "it waits for the player";
    EXPECT_TRUE(refused["player"]["stored"]["UserData"].is_null()) << "nothing was stored";

    const json& retried = run.Line(4);
    const json& started = run.Last();
    EXPECT_NEAR(started["t"].get<double>() - retried["t"].get<double>(), 1.0, 0.05)
        << "the whole start again";
    EXPECT_EQ(started["notification"], nullptr);
    EXPECT_EQ(StoredUserData(started)["sessionCount"], 1);
    EXPECT_FALSE(started["quit"]);
}

TEST(BootScenarioTest, ClosingNoConnectionEndsTheGameButATapBesideItDoesNot) {
    const ScenarioRun run = PlayScenario(R"({"backend": "down", "steps": [
        {"until": "NoConnectionState", "timeout": 3}, {"press": "Notification.Background"}, {"wait": 0.5},
        {"press": "Notification.Close"}, {"wait": 1}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_FALSE(run.Line(0)["quit"]);
    EXPECT_FALSE(run.Line(2)["quit"]) << "a stray tap on the veil";
    EXPECT_EQ(run.Line(2)["notification"], Notification("No Connection", "You need internet to play"));
    EXPECT_TRUE(run.Last()["quit"]);
}

TEST(BootScenarioTest, StepsAfterTheGameEndedItselfAreNotRun) {
    const ScenarioRun run = PlayScenario(R"({"backend": "down", "steps": [
        {"until": "NoConnectionState", "timeout": 3}, {"press": "Notification.Close"}, {"wait": 0.5},
        {"wait": 1}]})");
    EXPECT_EQ(run.status, 1);
    // The close button acts when its press animation ends, in the wait after the press.
    EXPECT_EQ(run.messages, "step 3 was not run: the game quit during step 2\n");
    EXPECT_TRUE(run.Last()["quit"]);
}

TEST(BootScenarioTest, EveryPauseOfTheFirstSessionIsReportedAndNoneOfALaterOne) {
    const TemporaryDataDirectory data;
    const std::string scenario = R"({"steps": [
        {"until": "TitleState", "timeout": 3}, {"pause": true}, {"pause": false}]})";
    const auto quitEvents = [&] {
        std::ifstream events(data.Path() / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(events, line);)
            count += json::parse(line)["name"] == "first_session_quit" ? 1 : 0;
        return count;
    };
    ASSERT_EQ(PlayScenario(scenario, data.Path()).status, 0);
    EXPECT_EQ(quitEvents(), 2);
    const ScenarioRun second = PlayScenario(scenario, data.Path());
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(StoredUserData(second.Last())["sessionCount"], 2);
    EXPECT_EQ(quitEvents(), 2);
}

TEST(BootScenarioTest, AFailedGamesServiceSignInOptsThePlayerOutForGood) {
    ::setenv("THAW_GAMES_SERVICE", "off", 1);
    const ScenarioRun run =
        PlayScenario(R"({"steps": [{"until": "TitleState", "timeout": 3}, {"wait": 0.2}]})");
    ::unsetenv("THAW_GAMES_SERVICE");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_TRUE(StoredUserData(run.Last())["googleGamesServicesOptOut"]);
    EXPECT_EQ(run.Last()["gameState"], "TitleState") << "the player is not told";
}

TEST(BootScenarioTest, TheBackButtonOnTheTitleClosesANotificationFirstAndThenAsksToQuit) {
    const ScenarioRun run = PlayScenario(R"({"steps": [
        {"until": "TitleState", "timeout": 3}, {"key": "Escape"}, {"key": "Escape"}, {"key": "Escape"},
        {"press": "Notification.Yes"}, {"wait": 1}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    const json asked = run.Line(1)["notification"];
    ASSERT_FALSE(asked.is_null());
    EXPECT_EQ(asked["title"], "Leaving so soon?");
    EXPECT_TRUE(run.Line(2)["notification"].is_null()) << "the second press closes it";
    EXPECT_EQ(run.Line(3)["notification"], asked);
    EXPECT_TRUE(run.Last()["quit"]);
}

}  // namespace
