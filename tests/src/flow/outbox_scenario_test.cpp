// The outbox as the whole game meets it at its start: what the player is shown of unsent changes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "src/platform/temporary_data_directory.h"
#include "support/scenario_run.h"

namespace {

// A payout kept from an earlier run shows in the coins at once; once the backend refuses it (it would pass
// the largest balance), the coins shown are the stored ones again, in the same run.
TEST(OutboxScenarioTest, AKeptPayoutTheBackendRefusesLeavesTheCoinsShownAsStored) {
    const TemporaryDataDirectory data;
    const std::string scenario = R"({"steps": [{"until": "TitleState", "timeout": 3}, {"wait": 1}]})";
    ASSERT_EQ(PlayScenario(scenario, data.Path()).status, 0);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((data.Path() / "backend.sqlite3").c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, "UPDATE balances SET balance = 2147483000 WHERE code = 'CO'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    std::string playerId;
    ASSERT_EQ(sqlite3_exec(
                  database, "SELECT player_id FROM accounts",
                  [](void* found, int, char** values, char**) {
                      *static_cast<std::string*>(found) = values[0];
                      return 0;
                  },
                  &playerId, nullptr),
              SQLITE_OK);
    sqlite3_close(database);
    ASSERT_FALSE(playerId.empty());
    std::ofstream(data.Path() / "outbox.json")
        << R"({"entries":[{"playerId":")" << playerId
        << R"(","currency":{"operation":"add","code":"CO","amount":1000,"transactionId":"payout-1"}}]})";

    const ScenarioRun run = PlayScenario(scenario, data.Path());
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Last()["player"]["storedBalances"]["CO"], 2147483000);
    EXPECT_EQ(run.Last()["player"]["coins"], 2147483000) << "the refused payout is no longer shown";
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "outbox.json")) << "nor kept";
}

}  // namespace
