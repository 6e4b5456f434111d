#include "platform/http_game_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "platform/main_thread_queue.h"
#include "platform/main_thread_queue_pump.h"
#include "support/awaited.h"
#include "support/fake_game_server.h"

namespace {

using nlohmann::json;

constexpr const char* kLoginReply = R"({
  "playerId": "5f2c9a0b1d3e4f60", "sessionTicket": "ticket-1", "newlyCreated": false,
  "userData": {"UserData": {"value": "{\"sessionCount\":3}", "lastUpdated": "2026-12-25T03:00:00Z"},
               "SettingsData": {"value": "{}", "lastUpdated": 1798167600}},
  "virtualCurrency": {"LV": 4, "CO": 25},
  "rechargeTimes": {"LV": {"secondsToRecharge": 600, "rechargeTime": "2026-12-25T03:10:00.500Z",
                           "rechargeMax": 5}},
  "titleData": {"PublisherDataV2": "{\"version\":2}"}
})";

void Answer(httplib::Response& response, int status, const std::string& body) {
    response.status = status;
    response.set_content(body, "application/json");
}

class HttpGameBackendTest : public ::testing::Test {
protected:
    HttpGameBackendTest() {
        MainThreadQueue::Main().Drain();
        scene.Service<MainThreadQueuePump>();
        fake.Route("/v1/login/custom-id", [this](const httplib::Request&, httplib::Response& response) {
            Answer(response, 200, loginReply);
        });
    }

    template <typename T>
    Awaited<T> Wait(const Promise<T>& promise) {
        Awaited<T> awaited(promise);
        EXPECT_TRUE(AdvanceUntilSettled(scene, awaited)) << "no reply within thirty seconds";
        return awaited;
    }

    void LogIn(HttpGameBackend& backend) {
        const auto login = Wait(backend.LoginWithCustomId({.customId = "device-1"}));
        ASSERT_TRUE(login.Resolved()) << login.Error().value_or("");
    }

    std::vector<FakeGameServer::Request> RequestsTo(const std::string& path) const {
        return fake.RequestsTo(path);
    }

    std::string loginReply = kLoginReply;
    FakeGameServer fake;
    engine::Scene scene;
};

TEST_F(HttpGameBackendTest, ALoginSendsTheDeviceAndBringsBackTheWholeReplyOnTheMainThreadInALaterFrame) {
    fake.Start();
    HttpGameBackend backend({.url = fake.Url()});
    const std::int64_t requestFrame = scene.Clock().frameCount;
    std::thread::id replyThread;
    Awaited<BackendLoginReply> login(
        backend.LoginWithCustomId({.customId = "device-1", .createAccount = true})
            .Then([&](const BackendLoginReply& r) {
                replyThread = std::this_thread::get_id();
                return r;
            }));
    ASSERT_TRUE(AdvanceUntilSettled(scene, login));
    ASSERT_TRUE(login.Resolved()) << login.Error().value_or("");
    EXPECT_GT(login.Frame(), requestFrame);
    EXPECT_EQ(replyThread, std::this_thread::get_id());

    const auto sent = RequestsTo("/v1/login/custom-id");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(json::parse(sent[0].body), (json{{"customId", "device-1"}, {"createAccount", true}}));
    EXPECT_EQ(sent[0].authorization, "");

    const BackendLoginReply& reply = *login.Value();
    EXPECT_EQ(reply.playerId, "5f2c9a0b1d3e4f60");
    EXPECT_FALSE(reply.newlyCreated);
    ASSERT_EQ(reply.playerData.Size(), 2u);
    EXPECT_EQ(reply.playerData.Find("UserData")->value, R"({"sessionCount":3})");
    EXPECT_EQ(reply.playerData.Find("UserData")->lastUpdated,
              std::chrono::sys_seconds{std::chrono::seconds{1798167600}});
    EXPECT_EQ(reply.playerData.Find("SettingsData")->lastUpdated,
              std::chrono::sys_seconds{std::chrono::seconds{1798167600}})
        << "Unix seconds read as the same time as the ISO text";
    EXPECT_EQ(reply.inventory.balances, (engine::OrderedMap<int>{{"LV", 4}, {"CO", 25}}));
    const BackendCurrencyRecharge* lives = reply.inventory.recharges.Find("LV");
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->rechargeMax, 5);
    EXPECT_EQ(lives->secondsToRecharge, 600);
    EXPECT_EQ(lives->rechargeTime,
              std::chrono::sys_seconds{std::chrono::seconds{1798168200}} + std::chrono::milliseconds(500));
    EXPECT_EQ(reply.titleData, (engine::OrderedMap<std::string>{{"PublisherDataV2", R"({"version":2})"}}));
}

// A balance the server stored beyond what the game can show keeps nobody from playing: the login goes
// through, the balance shows at the nearest the game can, and the log says why.
TEST_F(HttpGameBackendTest, ABalanceBeyondWhatTheGameCanShowIsLoggedAndShownAtItsLimit) {
    loginReply = R"({"playerId": "p", "sessionTicket": "t", "newlyCreated": false, "userData": {},
                     "virtualCurrency": {"LV": 4, "CO": 9999999999}, "rechargeTimes": {}, "titleData": {}})";
    fake.Start();
    HttpGameBackend backend({.url = fake.Url()});
    engine::LogCapture log;
    const auto login = Wait(backend.LoginWithCustomId({.customId = "device-1"}));
    ASSERT_TRUE(login.Resolved()) << login.Error().value_or("");
    EXPECT_EQ(*login.Value()->inventory.balances.Find("CO"), 2147483647);
    EXPECT_EQ(
        log.Messages(engine::LogLevel::Warning),
        std::vector<std::string>{"The game server's virtualCurrency.CO of 9999999999 is beyond what the "
                                 "game can show; it shows as 2147483647."});
}

TEST_F(HttpGameBackendTest, EveryCallSpeaksTheServersApiAndThePlayersCallsCarryTheTicket) {
    fake.Route("/v1/player/data/get", [](const httplib::Request&, httplib::Response& response) {
        Answer(response, 200,
               R"({"data":{"A":{"value":"1","lastUpdated":0},"C":{"value":"3","lastUpdated":0}}})");
    });
    fake.Route("/v1/player/data/update", [](const httplib::Request&, httplib::Response& response) {
        Answer(response, 200, R"({"dataVersion":7})");
    });
    fake.Route("/v1/title/data/get", [](const httplib::Request&, httplib::Response& response) {
        Answer(response, 200, R"({"data":{"PublisherDataV2":"{}"}})");
    });
    fake.Route("/v1/player/inventory/get", [](const httplib::Request&, httplib::Response& response) {
        Answer(response, 200, R"({"virtualCurrency":{"CO":3},"rechargeTimes":{}})");
    });
    fake.Route("/v1/player/currency/add", [](const httplib::Request&, httplib::Response& response) {
        Answer(response, 200, R"({"code":"CO","balance":18,"balanceChange":15})");
    });
    fake.Route("/v1/player/currency/subtract", [](const httplib::Request&, httplib::Response& response) {
        Answer(response, 200, R"({"code":"LV","balance":3,"balanceChange":-1})");
    });
    fake.Start();
    HttpGameBackend backend({.url = fake.Url()});
    LogIn(backend);

    const auto data = Wait(backend.GetPlayerData({"C", "missing", "A"}));
    ASSERT_TRUE(data.Resolved()) << data.Error().value_or("");
    std::vector<std::string> keys;
    for (const auto& [key, record] : *data.Value()) keys.push_back(key + "=" + record.value);
    EXPECT_EQ(keys, (std::vector<std::string>{"C=3", "A=1"})) << "in the order asked for";
    EXPECT_TRUE(
        Wait(backend.UpdatePlayerData({{"ProgressionData", "{\"a\":1}"}, {"UserData", "{}"}})).Resolved());
    EXPECT_TRUE(Wait(backend.GetTitleData({"PublisherDataV2"})).Resolved());
    EXPECT_EQ(*Wait(backend.GetInventory()).Value()->balances.Find("CO"), 3);
    const auto added = Wait(backend.AddVirtualCurrency("CO", 15, "tx-1"));
    ASSERT_TRUE(added.Resolved()) << added.Error().value_or("");
    EXPECT_EQ(added.Value()->currencyCode, "CO");
    EXPECT_EQ(added.Value()->balance, 18);
    EXPECT_EQ(Wait(backend.SubtractVirtualCurrency("LV", 1, "")).Value()->balance, 3);

    struct Expected {
        const char* path;
        json body;
        bool asPlayer;
    };
    const Expected expected[] = {
        {"/v1/player/data/get", {{"keys", {"C", "missing", "A"}}}, true},
        {"/v1/player/data/update", {{"data", {{"ProgressionData", "{\"a\":1}"}, {"UserData", "{}"}}}}, true},
        {"/v1/title/data/get", {{"keys", {"PublisherDataV2"}}}, false},
        {"/v1/player/inventory/get", json::object(), true},
        {"/v1/player/currency/add", {{"code", "CO"}, {"amount", 15}, {"transactionId", "tx-1"}}, true},
        {"/v1/player/currency/subtract", {{"code", "LV"}, {"amount", 1}}, true},
    };
    for (const Expected& call : expected) {
        const auto sent = RequestsTo(call.path);
        ASSERT_EQ(sent.size(), 1u) << call.path;
        EXPECT_EQ(json::parse(sent[0].body), call.body) << call.path;
        EXPECT_EQ(sent[0].authorization, call.asPlayer ? "Bearer ticket-1" : "") << call.path;
    }
    const auto update = RequestsTo("/v1/player/data/update");
    EXPECT_LT(update[0].body.find("ProgressionData"), update[0].body.find("UserData"))
        << "a write's keys go out in the order the caller listed them";
}

TEST_F(HttpGameBackendTest, TheServersAnswerBecomesTheRejectionAndSaysWhetherATryLaterMayWork) {
    struct Case {
        int status;
        std::string body;
        std::string message;
        bool retryable;
    };
    const Case cases[] = {
        {400, R"({"error":{"code":"InvalidKey","message":"The key \"a b\" is not valid."}})",
         "The key \"a b\" is not valid.", false},
        {409, R"({"error":{"code":"InsufficientFunds","message":"Insufficient funds."}})",
         "Insufficient funds.", false},
        {500, R"({"error":{"code":"StorageFailure","message":"The backend store failed."}})",
         "The backend store failed.", true},
        {503, "<html>down for maintenance</html>", "The game server answered 503 to /v1/player/currency/add.",
         true},
        {429, "", "The game server answered 429 to /v1/player/currency/add.", true},
        {200, "<html>sign in to the hotel wifi</html>",
         "The game server's reply to /v1/player/currency/add is not JSON.", true},
        {200, R"({"code":"CO"})",
         "The game server's reply to /v1/player/currency/add cannot be used: reply.balance is missing.",
         true},
    };
    std::size_t index = 0;
    fake.Route("/v1/player/currency/add", [&](const httplib::Request&, httplib::Response& response) {
        Answer(response, cases[index].status, cases[index].body);
    });
    fake.Start();
    HttpGameBackend backend({.url = fake.Url()});
    LogIn(backend);
    for (; index < std::size(cases); ++index) {
        const Case& expected = cases[index];
        std::optional<PromiseError> error;
        backend.AddVirtualCurrency("CO", 5, "").Catch([&](const PromiseError& e) { error = e; });
        ASSERT_TRUE(AdvanceUntil(scene, [&] { return error.has_value(); }));
        EXPECT_EQ(error->message, expected.message) << expected.status << " " << expected.body;
        EXPECT_EQ(error->retryable, expected.retryable) << expected.status << " " << expected.body;
    }
}

// A success status is not enough: a save or a payout counts only when the reply shows the server did it.
// Anything else is a failed call that the outbox keeps and sends again, and the log says which call.
TEST_F(HttpGameBackendTest, ASuccessStatusWhoseReplyDoesNotFitTheCallIsAFailureWorthAnotherTry) {
    struct Case {
        std::string path;
        std::string body;
        std::string problem;
    };
    const Case cases[] = {
        {"/v1/player/data/update", "{}", "cannot be used: reply.dataVersion is missing."},
        {"/v1/player/data/update", R"({"error":{"code":"StorageFailure","message":"no"}})",
         R"(is an error under a success status: {"code":"StorageFailure","message":"no"}.)"},
        {"/v1/player/data/update", R"({"dataVersion":"7"})",
         "cannot be used: reply.dataVersion is not a whole number."},
        {"/v1/player/data/update", R"({"dataVersion":0})",
         "cannot be used: reply.dataVersion is not a version a write leaves."},
        {"/v1/player/data/update", "[]", "cannot be used: reply is not an object."},
        {"/v1/player/data/update", "null", "cannot be used: reply is not an object."},
        {"/v1/player/currency/add", "{}", "cannot be used: reply.code is missing."},
        {"/v1/player/currency/add", R"({"code":"CO","balance":"lots"})",
         "cannot be used: reply.balance is not a whole number."},
        {"/v1/player/currency/add", R"({"code":"LV","balance":45})",
         R"(cannot be used: reply.code is "LV", not "CO".)"},
        {"/v1/player/currency/add", R"({"code":"CO","balance":9999999999})",
         "cannot be used: reply.balance is out of range."},
        {"/v1/player/currency/subtract", R"({"code":"CO","balance":-5})",
         "cannot be used: reply.balance is below zero."},
        {"/v1/player/currency/subtract", R"({"error":"InsufficientFunds"})",
         R"(is an error under a success status: "InsufficientFunds".)"},
    };
    std::string body;
    for (const char* path :
         {"/v1/player/data/update", "/v1/player/currency/add", "/v1/player/currency/subtract"})
        fake.Route(path, [&body](const httplib::Request&, httplib::Response& response) {
            Answer(response, 200, body);
        });
    fake.Start();
    HttpGameBackend backend({.url = fake.Url()});
    LogIn(backend);
    for (const Case& test : cases) {
        body = test.body;
        engine::LogCapture log;
        std::optional<PromiseError> error;
        const auto failed = [&](const PromiseError& e) { error = e; };
        if (test.path == "/v1/player/data/update")
            backend.UpdatePlayerData(engine::OrderedMap<std::string>{{"ProgressionData", "{}"}})
                .Catch(failed);
        else if (test.path == "/v1/player/currency/add")
            backend.AddVirtualCurrency("CO", 5, "payout-1").Catch(failed);
        else
            backend.SubtractVirtualCurrency("CO", 5, "payout-1").Catch(failed);
        ASSERT_TRUE(AdvanceUntil(scene, [&] { return error.has_value(); })) << test.path << " " << test.body;
        const std::string message = "The game server's reply to " + test.path + " " + test.problem;
        EXPECT_EQ(error->message, message) << test.body;
        EXPECT_TRUE(error->retryable) << test.body;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, message + " The call counts as failed."))
            << test.body;
    }
}

// The server answers a transaction id it has seen with the first change's reply: when that change is not
// the one sent, the id was spent on something else, and the change is refused, never counted as taken.
TEST_F(HttpGameBackendTest, AReplyForAnotherChangeUnderTheSameTransactionIdIsARefusal) {
    std::string body;
    for (const char* path : {"/v1/player/currency/add", "/v1/player/currency/subtract"})
        fake.Route(path, [&body](const httplib::Request&, httplib::Response& response) {
            Answer(response, 200, body);
        });
    fake.Start();
    HttpGameBackend backend({.url = fake.Url()});
    LogIn(backend);
    struct Case {
        bool add;
        std::string reply;
        std::string refusal;  // empty: taken
    };
    const Case cases[] = {
        {true, R"({"code":"CO","balance":55,"balanceChange":15})", ""},
        {true, R"({"code":"CO","balance":55})", ""},
        {true, R"({"code":"CO","balance":55,"balanceChange":16})",
         "The game server refused the change: its transaction id t-1 was used before for a change of 16 CO, "
         "not 15."},
        {false, R"({"code":"CO","balance":40,"balanceChange":-15})", ""},
        {false, R"({"code":"CO","balance":70,"balanceChange":15})",
         "The game server refused the change: its transaction id t-1 was used before for a change of 15 CO, "
         "not -15."},
    };
    for (const Case& test : cases) {
        body = test.reply;
        const auto change = Wait(test.add ? backend.AddVirtualCurrency("CO", 15, "t-1")
                                          : backend.SubtractVirtualCurrency("CO", 15, "t-1"));
        EXPECT_EQ(change.Error().value_or(""), test.refusal) << test.reply;
    }
}

TEST_F(HttpGameBackendTest, AServerThatIsNotThereOrTooSlowCouldNotBeReachedAndTheNextCallTriesAgain) {
    fake.Route("/v1/title/data/get", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        Answer(response, 200, R"({"data":{}})");
    });
    fake.Start();
    HttpGameBackend slow({.url = fake.Url(), .readTimeout = std::chrono::milliseconds(300)});
    std::optional<PromiseError> late;
    slow.GetTitleData({}).Catch([&](const PromiseError& error) { late = error; });
    ASSERT_TRUE(AdvanceUntil(scene, [&] { return late.has_value(); }));
    EXPECT_EQ(late->message, "The game server at " + fake.Url().Text() +
                                 " could not be reached: no reply within 0.3 s, or the connection broke.");
    EXPECT_TRUE(late->retryable);

    const int port = fake.Url().port;
    fake.Stop();
    HttpGameBackend backend({.url = fake.Url()});
    std::optional<PromiseError> refused;
    backend.LoginWithCustomId({.customId = "device-1"}).Catch([&](const PromiseError& error) {
        refused = error;
    });
    ASSERT_TRUE(AdvanceUntil(scene, [&] { return refused.has_value(); }));
    EXPECT_EQ(refused->message, "The game server at http://127.0.0.1:" + std::to_string(port) +
                                    " could not be reached: the connection was refused or failed.");
    EXPECT_TRUE(refused->retryable);

    FakeGameServer back(port);
    back.Route("/v1/login/custom-id", [this](const httplib::Request&, httplib::Response& response) {
        Answer(response, 200, loginReply);
    });
    back.Start();
    LogIn(backend);
}

TEST_F(HttpGameBackendTest, ATicketTheServerNoLongerTakesIsRenewedByALoginAndTheCallRepeatedOnce) {
    int logins = 0;
    fake.Route("/v1/login/custom-id", [&](const httplib::Request&, httplib::Response& response) {
        ++logins;
        json reply = json::parse(kLoginReply);
        reply["sessionTicket"] = "ticket-" + std::to_string(logins);
        Answer(response, 200, reply.dump());
    });
    fake.Route("/v1/player/data/update", [](const httplib::Request& request, httplib::Response& response) {
        if (request.get_header_value("Authorization") != "Bearer ticket-2")
            Answer(response, 401,
                   R"({"error":{"code":"Unauthorized","message":"The session has expired."}})");
        else
            Answer(response, 200, R"({"dataVersion":1})");
    });
    fake.Start();
    HttpGameBackend backend({.url = fake.Url()});
    LogIn(backend);
    const auto written = Wait(backend.UpdatePlayerData({{"UserData", "{}"}}));
    EXPECT_TRUE(written.Resolved()) << written.Error().value_or("");
    EXPECT_EQ(logins, 2);
    const auto sentLogins = RequestsTo("/v1/login/custom-id");
    ASSERT_EQ(sentLogins.size(), 2u);
    EXPECT_EQ(sentLogins[1].body, sentLogins[0].body) << "the same device logs in again";
}

TEST_F(HttpGameBackendTest, CallsGoUnderTheServersPathAndThePlayersOnesWaitForALogin) {
    fake.Route("/thaw/v1/login/custom-id", [this](const httplib::Request&, httplib::Response& response) {
        Answer(response, 200, loginReply);
    });
    fake.Start();
    HttpGameBackend backend({.url = fake.Url("/thaw")});
    EXPECT_EQ(Wait(backend.GetInventory()).Error(), GameServerConnection::NotLoggedInMessage);
    EXPECT_EQ(fake.RequestCount(), 0u) << "nothing is sent without a ticket";
    LogIn(backend);
    EXPECT_EQ(RequestsTo("/thaw/v1/login/custom-id").size(), 1u);
}

}  // namespace
