#include "platform/analytics_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/data_directory.h"
#include "engine/core/log.h"
#include "temporary_data_directory.h"

namespace {

std::vector<std::string> EventLines() {
    std::ifstream file(AnalyticsService::EventFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsServiceTest, AppendsOneLinePerEventWithTimeUserNameAndParametersInOrder) {
    TemporaryDataDirectory directory;
    AnalyticsService::SetUserId("");
    AnalyticsService::LogEvent("first_session_quit",
                               {{"passedLevelsCount", 3}, {"completeLevelsCount", 1}, {"livesCount", 5}});
    AnalyticsService::SetUserId("6F1C2A");
    AnalyticsService::LogEvent("level_complete",
                               {{"playCount", 1}, {"levelID", 2}, {"source", std::string("menu")}});
    AnalyticsService::LogEvent("app_start");

    const std::vector<std::string> lines = EventLines();
    ASSERT_EQ(lines.size(), 3u);
    const std::regex timeThenRest(R"(\{"time":"\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z",(.*))");
    const std::vector<std::string> rests = {
        R"("userId":"","name":"first_session_quit","parameters":{"passedLevelsCount":3,"completeLevelsCount":1,"livesCount":5}})",
        R"("userId":"6F1C2A","name":"level_complete","parameters":{"playCount":1,"levelID":2,"source":"menu"}})",
        R"("userId":"6F1C2A","name":"app_start","parameters":{}})",
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, timeThenRest));
        EXPECT_EQ(match[1].str(), rests[i]);
    }
}

}  // namespace

namespace {

TEST(AnalyticsServiceTest, AnEventThatCannotBeWrittenIsLoggedAndDropped) {
    TemporaryDataDirectory directory;
    std::filesystem::create_directories(directory.Path());
    std::ofstream(directory.Path() / "blocker") << "a file where a folder should be";
    engine::SetDataDirectoryOverride(directory.Path() / "blocker");
    engine::LogCapture log;
    AnalyticsService::LogEvent("level_complete", {{"levelID", 0}});
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
