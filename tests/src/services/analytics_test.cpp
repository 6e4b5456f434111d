/*
 * Checks what the analytics code leaves in its event file, by sending events and then reading the
 * file back. Events() parses each line as JSON and joins the user id, event name and parameters
 * into one string, so a single comparison covers the values, their JSON types and the order of the
 * parameters. The fixture supplies the player id that starts each expected line.
 */
#include "services/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics_service.h"
#include "services/analytics_first_session_quit.h"
#include "services/player.h"
#include "src/platform/temporary_data_directory.h"

namespace {

// Each event line of the file without its time: "userId name parameters".
std::vector<std::string> Events() {
    std::ifstream file(AnalyticsService::EventFile());
    std::vector<std::string> events;
    for (std::string line; std::getline(file, line);) {
        const engine::Json json = engine::Json::parse(line);
        events.push_back(json["userId"].get<std::string>() + " " + json["name"].get<std::string>() + " " +
                         json["parameters"].dump());
    }
    return events;
}

class AnalyticsTest : public ::testing::Test {
protected:
    // The id is kept outside the fixture, so the destructor has to set it again or later tests
    // would inherit it.
    AnalyticsTest() { analytics::SetPlayerId("5F2A"); }
    ~AnalyticsTest() override { analytics::SetPlayerId(""); }

    TemporaryDataDirectory directory;
};

TEST_F(AnalyticsTest, MapValuesThatReadAsA32BitIntegerAreSentAsIntegersTheRestAsTexts) {
    // The edge cases are "+3", which loses its sign, "2147483648", which is one above the largest
    // 32-bit integer, and "12 ", whose trailing space keeps it a text.
    analytics::Send("probe", {{"a", "12"},
                              {"b", "abc"},
                              {"c", "-7"},
                              {"d", "+3"},
                              {"e", "1.5"},
                              {"f", "2147483648"},
                              {"g", ""},
                              {"h", "12 "}});
    EXPECT_EQ(
        Events(),
        (std::vector<std::string>{
            R"(5F2A probe {"a":12,"b":"abc","c":-7,"d":3,"e":"1.5","f":"2147483648","g":"","h":"12 "})"}));
}

TEST_F(AnalyticsTest, TheFirstSessionQuitIsSentOnlyDuringTheFirstSessionWithTheCountsInOrder) {
    Player player;
    player.lives.SetValue(4);
    // Complete and Passed both count as passed, which gives 2; only Complete counts as complete,
    // which gives 1.
    player.data.progressionData.levelsData = {
        PlayerLevelData(static_cast<LevelID>(0), LevelState::Complete),
        PlayerLevelData(static_cast<LevelID>(1), LevelState::Passed),
        PlayerLevelData(static_cast<LevelID>(2), LevelState::Available)};
    // Three session counts are tried and one event is expected, so exactly one of them may count
    // as the first session.
    for (int session : {0, 1, 2}) {
        player.data.userData.sessionCount = session;
        if (analytics::IsFirstSession(player)) analytics::SendFirstSessionQuit(player);
    }
    EXPECT_EQ(
        Events(),
        (std::vector<std::string>{
            R"(5F2A first_session_quit {"passedLevelsCount":2,"completeLevelsCount":1,"livesCount":4})"}));
}

}  // namespace
