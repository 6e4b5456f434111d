// The game's own client against a real thaw-backend on a free loopback port, with a store of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/server/backend_process.h"
#include "engine/scene/scene.h"
#include "platform/http_game_backend.h"
#include "platform/main_thread_queue.h"
#include "platform/main_thread_queue_pump.h"
#include "platform/outbox_game_backend.h"
#include "services/currency_service.h"
#include "services/player_data_service.h"
#include "support/awaited.h"
#include "support/breaking_link.h"
#include "support/scenario_run.h"
#include "temporary_data_directory.h"

namespace {

using backend::testing::BackendProcess;
using nlohmann::json;

class GameServerEndToEndTest : public ::testing::Test {
protected:
    GameServerEndToEndTest() {
        MainThreadQueue::Main().Drain();
        scene.Service<MainThreadQueuePump>();
    }
    ~GameServerEndToEndTest() override { GameBackend::SetInstance(nullptr); }

    // A server on the store in the test's folder; a second one on the same folder goes on from the first.
    std::unique_ptr<BackendProcess> StartServer() {
        auto server = std::make_unique<BackendProcess>(directory.Path() / "server", "");
        EXPECT_TRUE(server->Start()) << server->Failure();
        return server;
    }

    static ServerUrl UrlOf(const BackendProcess& server) {
        return {.scheme = "http", .host = "127.0.0.1", .port = server.Port(), .basePath = ""};
    }

    template <typename T>
    Awaited<T> Wait(const Promise<T>& promise) {
        Awaited<T> awaited(promise);
        EXPECT_TRUE(AdvanceUntilSettled(scene, awaited)) << "no reply within thirty seconds";
        return awaited;
    }

    // What the server holds for the device, read over raw HTTP.
    static json Held(const BackendProcess& server, const std::string& device = "device-1") {
        const json login =
            server.Post("/v1/login/custom-id", json{{"customId", device}, {"createAccount", false}}).body;
        const std::string ticket = login.value("sessionTicket", "");
        return {
            {"data", server.Post("/v1/player/data/get", json{{"keys", json::array()}}, ticket).body["data"]},
            {"balances", login["virtualCurrency"]}};
    }

    TemporaryDataDirectory directory;
    engine::Scene scene;
};

TEST_F(GameServerEndToEndTest, TheWholeLoginReadUpdateAndCurrencyFlowThroughTheGamesClient) {
    const auto server = StartServer();
    HttpGameBackend backend({.url = UrlOf(*server)});

    const auto first = Wait(backend.LoginWithCustomId({.customId = "device-1", .createAccount = true}));
    ASSERT_TRUE(first.Resolved()) << first.Error().value_or("");
    EXPECT_TRUE(first.Value()->newlyCreated);
    EXPECT_TRUE(first.Value()->playerData.Empty());
    EXPECT_EQ(*first.Value()->inventory.balances.Find("LV"), 5);
    EXPECT_EQ(*first.Value()->inventory.balances.Find("CO"), 0);
    ASSERT_NE(first.Value()->inventory.recharges.Find("LV"), nullptr);
    EXPECT_FALSE(first.Value()->inventory.recharges.Find("LV")->rechargeTime) << "full lives";
    EXPECT_TRUE(first.Value()->titleData.Contains("PublisherDataV2"));

    EXPECT_TRUE(
        Wait(backend.UpdatePlayerData({{"UserData", R"({"sessionCount":1})"}, {"SettingsData", "{}"}}))
            .Resolved());
    const auto data = Wait(backend.GetPlayerData({"SettingsData", "UserData", "ProgressionData"}));
    ASSERT_TRUE(data.Resolved()) << data.Error().value_or("");
    ASSERT_EQ(data.Value()->Size(), 2u);
    EXPECT_EQ(data.Value()->begin()->first, "SettingsData");
    EXPECT_EQ(data.Value()->Find("UserData")->value, R"({"sessionCount":1})");
    const auto sinceWrite = std::chrono::system_clock::now() - data.Value()->Find("UserData")->lastUpdated;
    EXPECT_LT(std::chrono::abs(sinceWrite), std::chrono::minutes(1));
    EXPECT_EQ(Wait(backend.GetTitleData({"PublisherDataV2"})).Value()->Size(), 1u);

    // A repeat of a change, as after a lost reply, is answered and not applied again.
    EXPECT_EQ(Wait(backend.AddVirtualCurrency("CO", 15, "payout-1")).Value()->balance, 15);
    EXPECT_EQ(Wait(backend.AddVirtualCurrency("CO", 15, "payout-1")).Value()->balance, 15);
    EXPECT_EQ(Wait(backend.SubtractVirtualCurrency("LV", 1, "")).Value()->balance, 4);
    EXPECT_EQ(*Wait(backend.GetInventory()).Value()->balances.Find("CO"), 15);

    // What the server refuses is no reason to try again.
    std::optional<PromiseError> refused;
    backend.SubtractVirtualCurrency("CO", 16, "").Catch([&](const PromiseError& error) { refused = error; });
    ASSERT_TRUE(AdvanceUntil(scene, [&] { return refused.has_value(); }));
    EXPECT_NE(refused->message.find("Insufficient funds"), std::string::npos) << refused->message;
    EXPECT_FALSE(refused->retryable);

    // The game's services on top: a second start of the same device sees all of it.
    HttpGameBackend again({.url = UrlOf(*server)});
    GameBackend::SetInstance(std::shared_ptr<GameBackend>(&again, [](GameBackend*) {}));
    const auto second = Wait(again.LoginWithCustomId({.customId = "device-1", .createAccount = true}));
    ASSERT_TRUE(second.Resolved());
    EXPECT_FALSE(second.Value()->newlyCreated);
    EXPECT_EQ(second.Value()->playerId, first.Value()->playerId);
    const auto coins = Wait(CurrencyService::GetCurrency(CurrencyCode::CO));
    ASSERT_TRUE(coins.Resolved()) << coins.Error().value_or("");
    EXPECT_EQ(coins.Value()->value, 15);
    const auto stored = Wait(PlayerDataService::GetPlayerData());
    ASSERT_TRUE(stored.Resolved()) << stored.Error().value_or("");
    EXPECT_EQ(stored.Value()->userData.sessionCount, 1);
}

TEST_F(GameServerEndToEndTest, ChangesMadeWhileTheServerIsKilledReachItsStoreOnceAfterARestartOfBoth) {
    auto server = StartServer();
    {
        auto outbox = std::make_shared<OutboxGameBackend>(std::make_shared<HttpGameBackend>(
            GameServerSettings{.url = UrlOf(*server), .connectTimeout = std::chrono::seconds(1)}));
        GameBackend::SetInstance(outbox);
        ASSERT_TRUE(
            Wait(outbox->LoginWithCustomId({.customId = "device-1", .createAccount = true})).Resolved());
        server->Kill();
        const auto saved = Wait(outbox->UpdatePlayerData({{"ProgressionData", "won"}}));
        const auto paid = Wait(outbox->AddVirtualCurrency("CO", 15, ""));
        EXPECT_NE(saved.Error().value_or("").find("could not be reached"), std::string::npos)
            << saved.Error().value_or("");
        EXPECT_NE(paid.Error().value_or("").find(OutboxGameBackend::KeptNote), std::string::npos);
        EXPECT_EQ(outbox->PendingCount(), 2u);
        GameBackend::SetInstance(nullptr);
    }

    // The operator brings the server back; the game starts again.
    server = StartServer();
    auto outbox = std::make_shared<OutboxGameBackend>(
        std::make_shared<HttpGameBackend>(GameServerSettings{.url = UrlOf(*server)}));
    GameBackend::SetInstance(outbox);
    const auto login = Wait(outbox->LoginWithCustomId({.customId = "device-1", .createAccount = true}));
    ASSERT_TRUE(login.Resolved()) << login.Error().value_or("");
    EXPECT_EQ(*login.Value()->inventory.balances.Find("CO"), 15);
    ASSERT_TRUE(AdvanceUntil(scene, [&] { return outbox->PendingCount() == 0; }));
    const json held = Held(*server);
    EXPECT_EQ(held["data"]["ProgressionData"]["value"], "won");
    EXPECT_EQ(held["balances"]["CO"], 15);
}

TEST_F(GameServerEndToEndTest, AWinWhileTheNetworkIsDownReachesTheServerOnceItIsBack) {
    const auto server = StartServer();
    const ScenarioRun run =
        PlayScenario(R"({"stage": ["|S..E", "collectable Deko Collectable001 0,2"], "steps": [
        {"until": "TitleState", "timeout": 3}, {"press": "Title.Play"}, {"until": "PlayState", "timeout": 4},
        {"backend": "down"}, {"swipe": "Right"}, {"until": "LevelCompleteState", "timeout": 3}, {"wait": 3},
        {"backend": "up"}, {"wait": 8}, {"wait": 30}]})",
                     directory.Path() / "game", UrlOf(*server));
    ASSERT_EQ(run.status, 0) << run.messages;
    const json& won = run.Line(6);
    EXPECT_EQ(won["player"]["coins"], 5);
    EXPECT_EQ(won["player"]["storedBalances"]["CO"], 0) << "nothing reached the server while down";
    const json& back = run.Line(8);
    EXPECT_EQ(StoredProgression(back)["levelsData"][0]["state"], 3);
    EXPECT_EQ(back["player"]["storedBalances"]["CO"], 5);
    EXPECT_EQ(run.Last()["player"]["storedBalances"]["CO"], 5) << "paid exactly once";
}

TEST_F(GameServerEndToEndTest, AScenarioCannotChangeAServersTitle) {
    const ScenarioRun run = PlayScenario(
        R"({"titleData": {"heatRange": [0, 0]}, "steps": [{"wait": 1}]})", directory.Path() / "game",
        ServerUrl{.scheme = "http", .host = "127.0.0.1", .port = 1, .basePath = ""});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.messages.find("\"titleData\" cannot be laid over a game server's title"), std::string::npos)
        << run.messages;
}

TEST_F(GameServerEndToEndTest, WithNoServerTheBootSaysNoConnectionAndTryAgainAsksTheServerOnceMore) {
    const ScenarioRun down =
        PlayScenario(R"({"steps": [{"until": "NoConnectionState", "timeout": 3},
        {"press": "Notification.Yes"}, {"until": "InitState", "timeout": 1},
        {"until": "NoConnectionState", "timeout": 3}]})",
                     directory.Path() / "game",
                     ServerUrl{.scheme = "http", .host = "127.0.0.1", .port = 1, .basePath = ""});
    ASSERT_EQ(down.status, 0) << down.messages;
    EXPECT_EQ(down.Line(0)["notification"]["title"], "No Connection");
    EXPECT_EQ(down.Last()["notification"]["title"], "No Connection");
    ASSERT_EQ(down.Last()["errors"].size(), 1u);
    EXPECT_EQ(
        down.Last()["errors"][0],
        "The game server at http://127.0.0.1:1 could not be reached: the connection was refused or failed.");
}

TEST_F(GameServerEndToEndTest,
       ABootCutOffFromTheServerShowsNoConnectionAndTryAgainPlaysOnceTheNetworkIsBack) {
    const auto server = StartServer();
    const BreakingLink link(server->Port(), 1);
    const ScenarioRun run =
        PlayScenario(R"({"steps": [{"until": "NoConnectionState", "timeout": 3},
        {"press": "Notification.Yes"}, {"until": "TitleState", "timeout": 3}]})",
                     directory.Path() / "game",
                     ServerUrl{.scheme = "http", .host = "127.0.0.1", .port = link.Port(), .basePath = ""});
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(link.Cut(), 1);
    EXPECT_EQ(run.Line(0)["notification"]["title"], "No Connection");
    ASSERT_EQ(run.Line(0)["errors"].size(), 1u);
    EXPECT_NE(run.Line(0)["errors"][0].get<std::string>().find("could not be reached"), std::string::npos)
        << run.Line(0)["errors"][0];
    EXPECT_EQ(run.Last()["gameState"], "TitleState");
    EXPECT_EQ(run.Last()["player"]["storedBalances"]["LV"], 5) << "the account is on the server";
}

}  // namespace
