/*
 * Drives the backend's HTTP API from outside, against a running server, and checks statuses, error
 * codes, bodies and the request log. A test logs in to get a session ticket and sends it with the
 * later calls of that player. Refusals are checked twice: by the reply itself, then by reading the
 * player's state back to see that nothing changed. Balances are compared exactly, so the calls of
 * a test depend on the ones before them and their order matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "backend/server/server_fixture.h"
#include "backend/server/session_tickets.h"

namespace backend::testing {
namespace {

using nlohmann::json;

using ApiTest = ServerTest;

// Follows one player from the first login to the next start of the game. Coins go from 0 to 15 and
// lives from 5 to 3 on the way, and the last login must find those coins again, so a currency call
// added in the middle shifts the numbers expected further down.
TEST_F(ApiTest, LoginReadUpdateAndCurrenciesOverHttp) {
    EXPECT_EQ(server_->Get("/healthz").status, 200);

    const json first = Login("device-1");
    EXPECT_EQ(first["newlyCreated"], true);
    EXPECT_EQ(first["userData"], json::object());
    EXPECT_EQ(first["virtualCurrency"], (json{{"CO", 0}, {"LV", 5}}));
    EXPECT_EQ(first["rechargeTimes"]["LV"]["rechargeMax"], 5);
    EXPECT_TRUE(first["rechargeTimes"]["LV"]["rechargeTime"].is_null()) << "lives start full";
    EXPECT_TRUE(first["titleData"].contains("PublisherDataV2"));
    const std::string ticket = first["sessionTicket"];
    const std::string playerId = first["playerId"];

    Reply reply = server_->Post(
        "/v1/player/data/update",
        json{{"data", {{"UserData", R"({"sessionCount":1})"}, {"SettingsData", "{}"}}}}, ticket);
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.body, (json{{"dataVersion", 2}}));
    // Overwrites one of the two keys just stored, so the reads below can tell the latest value
    // from the first one.
    reply = server_->Post("/v1/player/data/update", json{{"data", {{"UserData", R"({"sessionCount":2})"}}}},
                          ticket);
    EXPECT_EQ(reply.body, (json{{"dataVersion", 3}}));

    // One of these keys was never written, and SettingsData, which was, is not asked for. A size
    // of 1 therefore shows both that a missing key is left out without an error and that the list
    // of keys limits the answer.
    reply = server_->Post("/v1/player/data/get", json{{"keys", {"UserData", "ProgressionData"}}}, ticket);
    ASSERT_EQ(reply.status, 200) << reply.body;
    ASSERT_EQ(reply.body["data"].size(), 1u) << "only keys that exist";
    EXPECT_EQ(reply.body["data"]["UserData"]["value"], R"({"sessionCount":2})");
    EXPECT_TRUE(reply.body["data"]["UserData"]["lastUpdated"].get<std::string>().ends_with("Z"));

    // Sent without a ticket: title data can be read before any login.
    reply = server_->Post("/v1/title/data/get", json{{"keys", {"PublisherDataV2", "Nothing"}}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.body["data"].size(), 1u);
    // The value arrives as text, even though it has structure inside, so it is searched for a
    // field name instead of being indexed like JSON.
    EXPECT_NE(reply.body["data"]["PublisherDataV2"].get<std::string>().find("heatRange"), std::string::npos);

    reply = server_->Post("/v1/player/currency/add", json{{"code", "CO"}, {"amount", 15}}, ticket);
    EXPECT_EQ(reply.body, (json{{"code", "CO"}, {"balance", 15}, {"balanceChange", 15}}));
    // Takes the lives from 5 to 3, below their maximum of 5. That starts a recharge, which the
    // inventory check further down relies on. The change is reported with its sign, -2 for a
    // subtraction of 2.
    reply = server_->Post("/v1/player/currency/subtract", json{{"code", "LV"}, {"amount", 2}}, ticket);
    EXPECT_EQ(reply.body, (json{{"code", "LV"}, {"balance", 3}, {"balanceChange", -2}}));
    // One coin more than the balance of 15. The refusal must take nothing, not even the 15 that
    // are there, and the inventory read next confirms it.
    reply = server_->Post("/v1/player/currency/subtract", json{{"code", "CO"}, {"amount", 16}}, ticket);
    EXPECT_EQ(reply.status, 409);
    EXPECT_EQ(reply.ErrorCode(), "InsufficientFunds");

    reply = server_->Post("/v1/player/inventory/get", json::object(), ticket);
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.body["virtualCurrency"], (json{{"CO", 15}, {"LV", 3}}));
    // At login the lives were full and the recharge time was null; two lives short, there must be
    // a time and a positive number of seconds left.
    EXPECT_EQ(reply.body["rechargeTimes"]["LV"]["secondsToRecharge"].get<int>() > 0, true);
    EXPECT_TRUE(reply.body["rechargeTimes"]["LV"]["rechargeTime"].is_string());

    // The next start of the game finds everything again.
    reply = server_->Post("/v1/login/custom-id", json{{"customId", "device-1"}, {"createAccount", false}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.body["newlyCreated"], false);
    EXPECT_EQ(reply.body["playerId"], playerId);
    EXPECT_EQ(reply.body["userData"]["UserData"]["value"], R"({"sessionCount":2})");
    EXPECT_EQ(reply.body["virtualCurrency"]["CO"], 15);

    reply = server_->Post("/v1/login/custom-id", json{{"customId", "device-2"}, {"createAccount", false}});
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.ErrorCode(), "AccountNotFound");

    // An operator's stop (SIGTERM) ends the server cleanly.
    EXPECT_EQ(server_->Stop(), 0);
}

// The transaction id makes a currency change repeatable: the first successful reply is kept under
// the player and the id, and a repeat gets it back without touching the balance. The coins of
// device-1 go from 0 to 10 and back to 0 here, however many repeats are sent in between.
TEST_F(ApiTest, ACurrencyChangeWithATransactionIdIsAppliedOnce) {
    const std::string ticket = TicketOf("device-1");
    const std::string other = TicketOf("device-2");
    const json add{{"code", "CO"}, {"amount", 10}, {"transactionId", "level-3.win_1"}};
    const json firstReply{{"code", "CO"}, {"balance", 10}, {"balanceChange", 10}};
    EXPECT_EQ(server_->Post("/v1/player/currency/add", add, ticket).body, firstReply);
    // The reply was lost on the way; the game sends the same change again.
    EXPECT_EQ(server_->Post("/v1/player/currency/add", add, ticket).body, firstReply);
    // A repeat answers with the first reply whatever it asks.
    const json sameIdOtherChange{{"code", "CO"}, {"amount", 3}, {"transactionId", "level-3.win_1"}};
    // Had this subtraction been applied, 7 coins would be left and the spending of exactly 10
    // below would be refused.
    EXPECT_EQ(server_->Post("/v1/player/currency/subtract", sameIdOtherChange, ticket).body, firstReply);
    // Ids belong to their player.
    EXPECT_EQ(server_->Post("/v1/player/currency/add", add, other).body, firstReply);
    // A new id is a new change; a refused change is not remembered.
    const json tooMuch{{"code", "CO"}, {"amount", 11}, {"transactionId", "spend-1"}};
    // 11 coins against a balance of 10. Because the refusal leaves spend-1 unused, the same id can
    // carry the smaller amount that follows.
    EXPECT_EQ(server_->Post("/v1/player/currency/subtract", tooMuch, ticket).status, 409);
    const json enough{{"code", "CO"}, {"amount", 10}, {"transactionId", "spend-1"}};
    EXPECT_EQ(server_->Post("/v1/player/currency/subtract", enough, ticket).body,
              (json{{"code", "CO"}, {"balance", 0}, {"balanceChange", -10}}));

    // An empty id, one of 65 characters, one with a space, one with a letter outside ASCII and one
    // that is a number. The ids used above show that hyphens, dots and underscores are accepted.
    for (const json& id :
         {json(""), json(std::string(65, 'a')), json("two words"), json("caf\u00e9"), json(7)}) {
        const Reply reply = server_->Post("/v1/player/currency/add",
                                          json{{"code", "CO"}, {"amount", 1}, {"transactionId", id}}, ticket);
        EXPECT_EQ(reply.status, 400) << id;
    }
    // Ten coins were added and ten spent, so a single one of the refused adds getting through
    // would show here as 1.
    EXPECT_EQ(server_->Post("/v1/player/inventory/get", json::object(), ticket).body["virtualCurrency"]["CO"],
              0);
}

// Sends a table of malformed or out-of-range bodies, each of which must give 400 with its own
// error code and a readable message, then reads data, balances and accounts back to show that none
// of them left anything behind.
TEST_F(ApiTest, BadInputIsRefusedWith400AndStoresNothing) {
    const std::string ticket = TicketOf("device-1");
    // The brackets balance, so the text is valid JSON and its depth is the only reason to refuse
    // it.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    std::string manyKeys = "{\"data\":{";
    // Writes K0 to K10, each with an acceptable name and value, so only their number breaks a
    // rule. A comma goes before each key but the first.
    for (int i = 0; i < 11; ++i) manyKeys += (i ? ",\"K" : "\"K") + std::to_string(i) + "\":\"v\"";
    manyKeys += "}}";
    // The body is raw text because several rows, such as cut-off JSON or broken UTF-8, cannot be
    // expressed as a json value.
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        std::string code;
    };
    const std::string update = "/v1/player/data/update";
    const std::string add = "/v1/player/currency/add";
    // Rows about a limit mostly sit just past it: a key of 65 characters, eleven keys, an amount
    // of 1000001. The value of 16 KiB and one byte stays well under the 64 KiB allowed for a body,
    // so the value's own limit has to catch it. The huge amount is 2^64 - 1, which would turn into
    // -1 if it were forced into a signed 64-bit integer.
    const std::vector<Case> cases{
        {"not JSON", update, "{\"data\":", "InvalidJson"},
        {"not an object", update, "[1,2]", "InvalidJson"},
        {"nested too deeply", update, "{\"data\":" + deep + "}", "InvalidJson"},
        {"a body over 64 KiB", update,
         R"({"data":{"UserData":")" + std::string(std::size_t{65} * 1024, 'x') + "\"}}", "BodyTooLarge"},
        {"a body far over 64 KiB", update,
         R"({"data":{"UserData":")" + std::string(std::size_t{400} * 1024, 'x') + "\"}}", "BodyTooLarge"},
        {"an empty key", update, R"({"data":{"":"v"}})", "InvalidKey"},
        {"a key of 65 characters", update, R"({"data":{")" + std::string(65, 'k') + R"(":"v"}})",
         "InvalidKey"},
        {"a key with a slash", update, R"({"data":{"a/b":"v"}})", "InvalidKey"},
        {"eleven keys", update, manyKeys, "TooManyKeys"},
        {"a value that is a number", update, R"({"data":{"UserData":5}})", "InvalidValue"},
        {"a value over 16 KiB", update,
         R"({"data":{"UserData":")" + std::string(std::size_t{16} * 1024 + 1, 'x') + "\"}}", "ValueTooLarge"},
        {"a value not in UTF-8", update, "{\"data\":{\"UserData\":\"\xff\xfe\"}}", "InvalidJson"},
        {"a lone surrogate", update, R"({"data":{"UserData":"\ud800"}})", "InvalidJson"},
        {"no data", update, R"({"keys":["UserData"]})", "InvalidField"},
        {"an update of no key", update, R"({"data":{}})", "InvalidField"},
        {"an amount of 0", add, R"({"code":"CO","amount":0})", "InvalidField"},
        {"a negative amount", add, R"({"code":"CO","amount":-5})", "InvalidField"},
        {"a fractional amount", add, R"({"code":"CO","amount":1.5})", "InvalidField"},
        {"an amount as text", add, R"({"code":"CO","amount":"5"})", "InvalidField"},
        {"an amount over the bound", add, R"({"code":"CO","amount":1000001})", "InvalidField"},
        {"a huge amount", add, R"({"code":"CO","amount":18446744073709551615})", "InvalidField"},
        {"an unknown currency", add, R"({"code":"ZZ","amount":1})", "UnknownCurrency"},
        {"no code", add, R"({"amount":1})", "InvalidField"},
        {"a login without a custom id", "/v1/login/custom-id", R"({"createAccount":true})", "InvalidField"},
        {"a custom id that is a number", "/v1/login/custom-id", R"({"customId":7,"createAccount":true})",
         "InvalidField"},
        {"a create flag as text", "/v1/login/custom-id", R"({"customId":"new","createAccount":"yes"})",
         "InvalidField"},
    };
    for (const Case& c : cases) {
        // Each row goes out with a valid ticket, so a 400 is about the body and cannot hide a
        // problem with the login.
        const Reply reply = server_->Post(c.path, c.body, ticket);
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_EQ(reply.ErrorCode(), c.code) << c.what << ": " << reply.body;
        EXPECT_TRUE(reply.body["error"]["message"].is_string()) << c.what;
    }
    const Reply data = server_->Post("/v1/player/data/get", json::object(), ticket);
    EXPECT_EQ(data.body["data"], json::object());
    const Reply inventory = server_->Post("/v1/player/inventory/get", json::object(), ticket);
    EXPECT_EQ(inventory.body["virtualCurrency"], (json{{"CO", 0}, {"LV", 5}}));
    // The last row of the table used this custom id with a bad flag. Leaving createAccount out
    // does not create the account either, so 404 proves that it was absent.
    EXPECT_EQ(server_->Post("/v1/login/custom-id", json{{"customId", "new"}}).status, 404)
        << "no account was made";
}

// Each ticket in the table must be refused by reads and writes alike. Afterwards a valid ticket
// for device-2, the player most of them name, shows that the attempted writes changed nothing.
TEST_F(ApiTest, BadTicketsAre401AndReachNoData) {
    const json login = Login("device-1");
    const std::string ticket = login["sessionTicket"];
    const std::string victim = Login("device-2")["playerId"];
    // Signs with the server's own secret, so its tickets are wrong only in what a case changes on
    // purpose. With a lifetime of one hour, a ticket issued two hours ago ran out an hour ago.
    const server::SessionTickets sameSecret(kTestSecret, std::chrono::hours{1});
    const server::SessionTickets otherSecret(std::string(40, 's'), std::chrono::hours{1});
    // Taken from the wall clock because the server is a separate process and judges expiry by its
    // own reading of the time.
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    std::string otherPlayers = ticket;
    // The player id starts at index 3 of a ticket. Only the id is exchanged, and the signature
    // stays the one made for device-1, so this line has to follow any change to the ticket's
    // layout.
    otherPlayers.replace(3, login["playerId"].get<std::string>().size(), victim);
    std::string changedSignature = ticket;
    // A last character of '0' becomes '1' and anything else becomes '0', so the result differs
    // from the real ticket in every run.
    changedSignature.back() = changedSignature.back() == '0' ? '1' : '0';

    struct Case {
        const char* what;
        std::string ticket;
    };
    // The last row has a good signature and is still in time; only looking the player up can show
    // that it must be refused.
    const std::vector<Case> cases{
        {"no ticket", ""},
        {"garbage", "not-a-ticket"},
        {"another player's id under this signature", otherPlayers},
        {"a changed signature", changedSignature},
        {"signed with another secret", otherSecret.Issue(victim, now)},
        {"expired", sameSecret.Issue(victim, now - std::chrono::hours{2})},
        {"of a player this store does not have", sameSecret.Issue("0123456789ABCDEF", now)},
    };
    for (const Case& c : cases) {
        for (const char* path : {"/v1/player/data/get", "/v1/player/inventory/get"}) {
            const Reply reply = server_->Post(path, json::object(), c.ticket);
            EXPECT_EQ(reply.status, 401) << c.what << " on " << path;
            EXPECT_EQ(reply.ErrorCode(), "Unauthorized") << c.what;
            EXPECT_FALSE(reply.body.contains("data")) << c.what;
        }
        // Writes are tried as well, since a check made only on reading would let them through
        // unnoticed.
        EXPECT_EQ(
            server_->Post("/v1/player/data/update", json{{"data", {{"UserData", "{}"}}}}, c.ticket).status,
            401)
            << c.what;
        EXPECT_EQ(
            server_->Post("/v1/player/currency/add", json{{"code", "CO"}, {"amount", 1}}, c.ticket).status,
            401)
            << c.what;
    }
    // A ticket the server signed itself, still valid, works, and the victim's store is untouched.
    EXPECT_EQ(server_->Post("/v1/player/data/get", json::object(), sameSecret.Issue(victim, now)).body,
              (json{{"data", json::object()}}));
    EXPECT_EQ(server_->Post("/v1/player/inventory/get", json::object(), sameSecret.Issue(victim, now))
                  .body["virtualCurrency"]["CO"],
              0);
}

// Makes requests that succeed, carry a bad ticket or name an unknown path, waits for their log
// lines, then searches the log for the ticket, the stored value and the secret.
TEST_F(ApiTest, EveryRequestLogsOneLineWithoutTicketsOrValues) {
    const std::string ticket = TicketOf("device-1");
    server_->Post("/v1/player/data/update", json{{"data", {{"UserData", "secret-progress-text"}}}}, ticket);
    server_->Post("/v1/player/data/get", json::object(), "forged");
    server_->Post("/v1/nowhere", json::object());
    // Each connection's thread writes its line once its reply is out, so the lines may come in any order.
    std::string log;
    for (const char* line : {"POST /v1/login/custom-id 200 ", "POST /v1/player/data/update 200 ",
                             "POST /v1/player/data/get 401 ", "POST /v1/nowhere 404 "}) {
        // The log only grows, so after the last wait this copy holds all four lines and the
        // searches below cover every request. A line that never comes ends the wait after 30
        // seconds and fails the check.
        log = server_->LogOnceItHolds(line);
        EXPECT_NE(log.find(line), std::string::npos) << log;
    }
    // Searches for the part after the last dot, the signature, so a ticket logged only in part is
    // found too as long as that part is in it.
    EXPECT_EQ(log.find(ticket.substr(ticket.rfind('.') + 1)), std::string::npos)
        << "a ticket reached the log";
    EXPECT_EQ(log.find("secret-progress-text"), std::string::npos) << "a stored value reached the log";
    EXPECT_EQ(log.find(kTestSecret), std::string::npos) << "the secret reached the log";
}

}  // namespace
}  // namespace backend::testing
