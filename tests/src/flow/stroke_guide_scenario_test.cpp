// The first level's hand that shows a new player how to stroke, as the simulator plays it: on a new
// player's first level only, gone at the first stroke, and kept gone in the player's settings.
#include <gtest/gtest.h>

#include <string>

#include "src/platform/temporary_data_directory.h"
#include "support/scenario_run.h"

namespace {

using nlohmann::json;

json GuideShown(const engine::Scene& scene) { return IsShown(scene, "StrokeGuide"); }

json StoredSettings(const json& line) {
    const json& stored = line["player"]["stored"]["SettingsData"];
    return stored.is_string() ? json::parse(stored.get<std::string>()) : json();
}

// From the title into the level's play, a second of it, then `steps`.
std::string Scenario(const std::string& fields, const std::string& steps) {
    return "{" + fields + R"("steps": [{"until": "TitleState", "timeout": 3}, {"press": "Title.Play"},
        {"until": "PlayState", "timeout": 5}, {"wait": 1}, )" +
           steps + "]}";
}

TEST(StrokeGuideScenarioTest, ANewPlayersFirstLevelShowsTheStrokeUntilTheFirstOneAndNeverAgain) {
    const TemporaryDataDirectory data;
    const ScenarioRun first = PlayScenario(Scenario("", R"({"swipe": "Right"}, {"wait": 0.5})"), data.Path(),
                                           std::nullopt, GuideShown);
    ASSERT_EQ(first.status, 0) << first.messages;
    EXPECT_EQ(first.looks.at(3), true) << "shown while the player has not stroked yet";
    EXPECT_EQ(first.looks.at(4), false) << "gone at the first stroke";
    EXPECT_EQ(first.looks.back(), false);
    EXPECT_EQ(StoredSettings(first.Last())["hasSeenStrokeGuide"], true);

    // The game started again, on the same device: the first level once more, and no hand.
    const ScenarioRun again =
        PlayScenario(Scenario("", R"({"wait": 1})"), data.Path(), std::nullopt, GuideShown);
    ASSERT_EQ(again.status, 0) << again.messages;
    EXPECT_EQ(again.Line(2)["gameState"], "PlayState");
    for (const json& shown : again.looks) EXPECT_EQ(shown, false);
}

TEST(StrokeGuideScenarioTest, NoHandOnAnotherLevelNorOverThePauseMenu) {
    const ScenarioRun later =
        PlayScenario(Scenario(R"("level": 1, )", R"({"wait": 1})"), {}, std::nullopt, GuideShown);
    ASSERT_EQ(later.status, 0) << later.messages;
    for (const json& shown : later.looks) EXPECT_EQ(shown, false);

    const ScenarioRun paused = PlayScenario(
        Scenario("", R"({"key": "Escape"}, {"until": "MainMenuState", "timeout": 1}, {"wait": 0.5},
        {"press": "MainMenu.Continue"}, {"until": "PlayState", "timeout": 2}, {"wait": 0.2})"),
        {}, std::nullopt, GuideShown);
    ASSERT_EQ(paused.status, 0) << paused.messages;
    EXPECT_EQ(paused.looks.at(5), false) << "not over the main menu";
    EXPECT_EQ(paused.looks.back(), true) << "back with the play, the player still has to stroke";
}

}  // namespace
