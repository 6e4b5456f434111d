// A won level while the network is down: the win and its coins wait on the device and reach the store
// once, when the backend can be reached again, in the same run or the next.
#include <gtest/gtest.h>

#include <string>

#include "src/platform/temporary_data_directory.h"
#include "support/scenario_run.h"

namespace {

using nlohmann::json;

// One zero, one deko on the way to its end point, no melting: a swipe right wins with 5 coins.
constexpr const char* kStart = R"({"titleData": {"heatRange": [0, 0]},
    "stage": ["|S..E", "collectable Deko Collectable001 0,2"], "steps": [
    {"until": "TitleState", "timeout": 3}, {"press": "Title.Play"}, {"until": "PlayState", "timeout": 4},
    {"backend": "down"}, {"swipe": "Right"}, {"until": "LevelCompleteState", "timeout": 3}, {"wait": 3})";

int StoredState(const json& line) {
    const json progression = StoredProgression(line);
    if (progression.is_null()) return -1;
    for (const json& level : progression["levelsData"])
        if (level["id"] == 0) return level["state"].get<int>();
    return -1;
}

TEST(NetworkScenarioTest, AWinWhileTheNetworkIsDownReachesTheStoreOnceItIsBack) {
    const ScenarioRun run =
        PlayScenario(std::string(kStart) + R"(, {"backend": "up"}, {"wait": 8}, {"wait": 30}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& won = run.Line(6);
    EXPECT_EQ(won["player"]["coins"], 5) << "the screen shows the coins at once";
    EXPECT_EQ(won["player"]["storedBalances"]["CO"], 0);
    EXPECT_LT(StoredState(won), 3) << "the win has not reached the store";
    EXPECT_FALSE(won["errors"].empty()) << "the failed save and payout are logged";

    const json& back = run.Line(8);
    EXPECT_EQ(StoredState(back), 3) << "passed";
    EXPECT_EQ(back["player"]["storedBalances"]["CO"], 5);
    EXPECT_EQ(run.Last()["player"]["storedBalances"]["CO"], 5) << "paid once, however long it runs";
}

TEST(NetworkScenarioTest, AWinKeptWhenTheGameEndedOfflineReachesTheStoreAtTheNextStart) {
    TemporaryDataDirectory data;
    const ScenarioRun offline = PlayScenario(std::string(kStart) + "]}", data.Path());
    ASSERT_EQ(offline.status, 0) << offline.messages;
    EXPECT_LT(StoredState(offline.Last()), 3);

    const ScenarioRun next =
        PlayScenario(R"({"steps": [{"until": "TitleState", "timeout": 3}, {"wait": 1}]})", data.Path());
    ASSERT_EQ(next.status, 0) << next.messages;
    EXPECT_EQ(StoredState(next.Last()), 3);
    EXPECT_EQ(next.Last()["player"]["storedBalances"]["CO"], 5);
    EXPECT_EQ(next.Last()["player"]["coins"], 5) << "the login already showed the kept coins";
}

}  // namespace
