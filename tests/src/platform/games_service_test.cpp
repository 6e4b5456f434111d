#include "platform/games_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "platform/main_thread_queue.h"
#include "temporary_data_directory.h"

namespace {

class GamesServiceTest : public ::testing::Test {
protected:
    GamesServiceTest() { MainThreadQueue::Main().Drain(); }
    ~GamesServiceTest() override { GamesService::Configure({}); }

    // Signs in with the given settings and returns what the callback received, after a drain.
    std::optional<bool> SignIn(GamesServiceSettings settings, bool activate = true) {
        GamesService::Configure(settings);
        if (activate) GamesService::Activate();
        std::optional<bool> result;
        GamesService::Authenticate([&](bool success) { result = success; });
        EXPECT_FALSE(result) << "never inside the call";
        MainThreadQueue::Main().Drain();
        return result;
    }

    std::optional<bool> Report(const std::string& id, double progress) {
        std::optional<bool> result;
        GamesService::ReportProgress(id, progress, [&](bool success) { result = success; });
        MainThreadQueue::Main().Drain();
        return result;
    }

    static std::string AchievementsText() {
        std::ifstream file(GamesService::AchievementsFile());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TemporaryDataDirectory directory;
};

TEST_F(GamesServiceTest, TurnedOffTheSignInFailsAndNoProgressIsRecorded) {
    EXPECT_EQ(SignIn({.enabled = false}), false);
    EXPECT_FALSE(GamesService::IsAuthenticated());
    EXPECT_EQ(Report("thaw_all_levels", 12.5), false);
    EXPECT_FALSE(std::filesystem::exists(GamesService::AchievementsFile()));
}

TEST_F(GamesServiceTest, WithoutBecomingTheActiveProviderTheSignInFails) {
    EXPECT_EQ(SignIn({.enabled = true}, /*activate=*/false), false);
}

TEST_F(GamesServiceTest, SignedInItKeepsTheLatestProgressOfEachAchievementInItsFile) {
    ASSERT_EQ(SignIn({.enabled = true}), true);
    EXPECT_EQ(Report("thaw_all_levels", 0.375), true);
    EXPECT_EQ(Report("thaw_first_level", 100.0), true);
    EXPECT_EQ(Report("thaw_all_levels", 0.75), true);
    EXPECT_EQ(AchievementsText(), "{\"thaw_all_levels\":0.75,\"thaw_first_level\":100.0}\n");
}

TEST_F(GamesServiceTest, AProgressThatIsNotAFiniteNumberIsRefused) {
    ASSERT_EQ(SignIn({.enabled = true}), true);
    EXPECT_EQ(Report("thaw_all_levels", std::numeric_limits<double>::quiet_NaN()), false);
    EXPECT_EQ(Report("thaw_all_levels", std::numeric_limits<double>::infinity()), false);
    EXPECT_FALSE(std::filesystem::exists(GamesService::AchievementsFile()));
}

TEST_F(GamesServiceTest, ADamagedAchievementsFileIsLoggedAndStartedAfresh) {
    ASSERT_EQ(SignIn({.enabled = true}), true);
    std::ofstream(GamesService::AchievementsFile()) << "{\"thaw_all_levels\":";
    engine::LogCapture log;
    EXPECT_EQ(Report("thaw_first_level", 50.0), true);
    EXPECT_EQ(AchievementsText(), "{\"thaw_first_level\":50.0}\n");
    ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(engine::LogLevel::Error)[0].find("achievements.json cannot be read (parse error"),
              std::string::npos);
}

TEST(GamesServiceSettingsTest, TheEnvironmentCanTurnTheServiceOff) {
    struct Case {
        const char* value;
        bool enabled;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"off", false}, Case{"on", true}, Case{"", true}}) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value)
            setenv("THAW_GAMES_SERVICE", c.value, 1);
        else
            unsetenv("THAW_GAMES_SERVICE");
        EXPECT_EQ(GamesServiceSettings::FromEnvironment().enabled, c.enabled);
    }
    unsetenv("THAW_GAMES_SERVICE");
}

}  // namespace
