/*
 * Plays wins through a progression record, sends them as analytics events and reads the event file
 * back to compare names and parameters. The progression has to be updated before an event is sent,
 * because the play count comes from there. The list of levels with an event of their own is shared
 * configuration, so the fixture empties it after each test.
 */
#include "services/analytics_level_complete.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/config.h"
#include "engine/core/json_record.h"
#include "engine/core/log.h"
#include "platform/analytics_service.h"
#include "services/analytics.h"
#include "src/platform/temporary_data_directory.h"

namespace {

// Each event of the file as "name parameters".
std::vector<std::string> Events() {
    // If the file does not exist the stream fails to open, the loop reads nothing and the result
    // is empty, which is how a test sees that nothing was sent.
    std::ifstream file(AnalyticsService::EventFile());
    std::vector<std::string> events;
    for (std::string line; std::getline(file, line);) {
        const engine::Json json = engine::Json::parse(line);
        events.push_back(json["name"].get<std::string>() + " " + json["parameters"].dump());
    }
    return events;
}

class AnalyticsLevelCompleteTest : public ::testing::Test {
protected:
    ~AnalyticsLevelCompleteTest() override { Config::levelCompleteEventIDs.clear(); }

    // Merges a win of `id` into the progression and logs it, as the level-complete state does.
    void Win(LevelID id) {
        // Has to precede the sending: a level without a record is logged as an error instead of
        // reported.
        progression.SetLevelData(PlayerLevelData(id, LevelState::Passed));
        Level level;
        level.id = id;
        analytics::SendLevelComplete(level, progression);
    }

    TemporaryDataDirectory directory;
    PlayerProgressionData progression;
};

// The Played record in between raises the count without sending anything, so the two events carry
// 1 and 3.
TEST_F(AnalyticsLevelCompleteTest, AWinSendsTheLevelAndItsPlayCount) {
    Win(LevelID::Level003);
    progression.SetLevelData(PlayerLevelData(LevelID::Level003, LevelState::Played));
    Win(LevelID::Level003);
    EXPECT_EQ(Events(), (std::vector<std::string>{R"(level_complete {"levelID":2,"playCount":1})",
                                                  R"(level_complete {"levelID":2,"playCount":3})"}));
}

// The configured ids count from zero while the event names count from one: id 9 is Level010 and
// gives the suffix 010. Level011 has id 10, which is not listed, so it sends the general event
// alone.
TEST_F(AnalyticsLevelCompleteTest, AConfiguredLevelAlsoSendsItsProgressionEvent) {
    Config::levelCompleteEventIDs = {9, 19};
    Win(LevelID::Level010);
    Win(LevelID::Level011);
    Win(LevelID::Level020);
    EXPECT_EQ(Events(), (std::vector<std::string>{R"(level_complete {"levelID":9,"playCount":1})",
                                                  R"(level_completeevel010 {"playCount":1})",
                                                  R"(level_complete {"levelID":10,"playCount":1})",
                                                  R"(level_complete {"levelID":19,"playCount":1})",
                                                  R"(level_completeevel020 {"playCount":1})"}));
}

TEST_F(AnalyticsLevelCompleteTest, ALevelWithoutARecordSendsNothingAndIsLogged) {
    engine::LogCapture log;
    // Built directly instead of through Win, which would add the record this test needs to be
    // absent.
    Level level;
    level.id = LevelID::Level005;
    analytics::SendLevelComplete(level, progression);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "The win of level 4 is not reported: the progression has no record of it."}));
}

}  // namespace
