#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/server/raw_connection.h"
#include "backend/server/server_fixture.h"

namespace backend::testing {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using nlohmann::json;

std::string From(int client) { return "127.0.0." + std::to_string(2 + client); }

std::string Post(const std::string& path, const std::string& body, const std::string& headers = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string ErrorCodeOf(const RawReply& reply) {
    const json body = json::parse(reply.body, nullptr, false);
    return body.is_object() && body.contains("error") ? body["error"].value("code", "") : "";
}

// Two serving threads and short bounds: a handful of slow clients would hold a thread-per-connection
// server whole.
class SlowClientsTest : public ServerTest {
protected:
    std::vector<std::string> ServeOptions() const override {
        return {"--threads", "2", "--request-timeout", "2", "--idle-timeout", "2"};
    }
};

// Each of 20 clients sends its request a byte at a time, never pausing long. They are cut off with
// 408 once their whole request has taken longer than its bound, and other callers are answered
// throughout.
TEST_F(SlowClientsTest, TricklingClientsAreCutOffWhileOthersAreServed) {
    constexpr int kTricklers = 20;
    const std::string request = Post("/v1/title/data/get", "{}");
    std::vector<RawReply> replies(kTricklers);
    std::vector<std::thread> tricklers;
    tricklers.reserve(kTricklers);
    for (int i = 0; i < kTricklers; ++i) {
        tricklers.emplace_back([&, i] {
            RawConnection connection(server_->Port(), From(i));
            ASSERT_TRUE(connection.Connected());
            // Never the whole request: the header's end is left out.
            for (std::size_t sent = 0; sent + 4 < request.size(); ++sent) {
                if (!connection.Send(request.substr(sent, 1)) || connection.Readable(200ms)) break;
            }
            replies[i] = connection.ReadReply();
        });
    }
    std::this_thread::sleep_for(500ms);  // every trickler has begun
    for (int call = 0; call < 3; ++call) {
        const Reply reply = server_->Post("/v1/title/data/get", json::object());
        EXPECT_EQ(reply.status, 200) << "a caller waited behind the slow clients: " << reply.body;
    }
    for (std::thread& trickler : tricklers) trickler.join();
    for (const RawReply& reply : replies) {
        EXPECT_EQ(reply.status, 408) << reply.head;
        EXPECT_EQ(ErrorCodeOf(reply), "RequestTimeout") << reply.body;
    }
    EXPECT_EQ(server_->Post("/v1/title/data/get", json::object()).status, 200);
}

TEST_F(SlowClientsTest, IdleConnectionsAreClosedAfterTheirBound) {
    RawConnection silent(server_->Port(), From(0));
    RawConnection keptAlive(server_->Port(), From(1));
    ASSERT_TRUE(keptAlive.Send(Post("/v1/title/data/get", "{}")));
    EXPECT_EQ(keptAlive.ReadReply().status, 200);
    EXPECT_TRUE(silent.ClosedByServer()) << "a connection that never sent a byte is still open";
    EXPECT_TRUE(keptAlive.ClosedByServer()) << "an idle kept-alive connection is still open";
}

// Requests that a proxy in front and this server could read two ways are refused and their
// connections closed, so that no bytes of theirs are taken for a next request. What is plain but
// unusual is served.
TEST_F(SlowClientsTest, AmbiguousRequestsAreRefusedAndPlainOnesServed) {
    const std::string title = "/v1/title/data/get";
    const std::string hello = "HTTP/1.1\r\nHost: a\r\n";
    const std::string update = R"({"data":{"UserData":")" + std::string(10'000, 'x') + R"("}})";
    const std::string ticket = TicketOf("device-1");
    struct Case {
        const char* what;
        std::string bytes;
        int status;
        std::string code;  // of the JSON error; empty for a success
    };
    const std::vector<Case> cases{
        {"two different lengths",
         "POST " + title + " " + hello + "Content-Length: 2\r\nContent-Length: 12\r\n\r\n{}", 400,
         "BadRequest"},
        {"a length and chunked",
         "POST " + title + " " + hello +
             "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
         400, "BadRequest"},
        {"a header line without a colon", "POST " + title + " " + hello + "Content-Length 2\r\n\r\n{}", 400,
         "BadRequest"},
        {"a NUL in a header", "POST " + title + " " + hello + "X-Name: a\0b\r\nContent-Length: 2\r\n\r\n{}"s,
         400, "BadRequest"},
        {"a folded header", "POST " + title + " " + hello + "X-Name: a\r\n Content-Length: 2\r\n\r\n{}", 400,
         "BadRequest"},
        {"a coding other than chunked", "POST " + title + " " + hello + "Transfer-Encoding: gzip\r\n\r\n{}",
         400, "BadRequest"},
        {"a length that is not a number", "POST " + title + " " + hello + "Content-Length: 2x\r\n\r\n{}", 400,
         "BadRequest"},
        {"a header over 16 KiB",
         "POST " + title + " " + hello + "X-Big: " + std::string(17'000, 'b') + "\r\n\r\n", 431,
         "HeaderTooLarge"},
        {"a body far over the limit, refused before it is sent",
         "POST " + title + " " + hello + "Content-Length: 10000000\r\n\r\n", 400, "BodyTooLarge"},
        {"an expectation the server does not know",
         "POST " + title + " " + hello + "Expect: tea\r\nContent-Length: 2\r\n\r\n{}", 417,
         "ExpectationFailed"},
        {"not HTTP", "HELLO\r\n\r\n", 400, "BadRequest"},
        {"a body over 8 KiB sent as a form (curl's -d)",
         Post("/v1/player/data/update", update,
              "Authorization: Bearer " + ticket + "\r\nContent-Type: application/x-www-form-urlencoded\r\n"),
         200, ""},
        {"a chunked body",
         "POST " + title + " " + hello + "Transfer-Encoding: chunked\r\n\r\n1\r\n{\r\n1\r\n}\r\n0\r\n\r\n",
         200, ""},
        {"the same length twice",
         "POST " + title + " " + hello + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", 200, ""},
    };
    for (const Case& c : cases) {
        RawConnection connection(server_->Port());
        ASSERT_TRUE(connection.Send(c.bytes)) << c.what;
        const RawReply reply = connection.ReadReply();
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.head << reply.body;
        EXPECT_EQ(ErrorCodeOf(reply), c.code) << c.what << ": " << reply.body;
        if (c.status != 200) {
            EXPECT_TRUE(connection.ClosedByServer()) << c.what;
        }
    }

    // Two requests sent at once on one connection are both answered, in order.
    RawConnection pipelined(server_->Port());
    ASSERT_TRUE(pipelined.Send(Post(title, "{}") + Post("/v1/nowhere", "{}")));
    EXPECT_EQ(pipelined.ReadReply().status, 200);
    EXPECT_EQ(pipelined.ReadReply().status, 404);
}

class ConnectionLimitsTest : public ServerTest {
protected:
    std::vector<std::string> ServeOptions() const override {
        return {"--max-connections-per-address", "3", "--max-connections", "6"};
    }
};

// A request begun and not finished keeps its connection busy.
std::unique_ptr<RawConnection> Busy(int port, const std::string& from) {
    auto connection = std::make_unique<RawConnection>(port, from);
    connection->Send("POST /v1/title/data/get HTTP/1.1\r\nHost: a\r\n");
    return connection;
}

TEST_F(ConnectionLimitsTest, ConnectionsPastALimitAreAnsweredWithTheirStatus) {
    const int port = server_->Port();
    std::vector<std::unique_ptr<RawConnection>> held;
    held.reserve(6);
    for (int i = 0; i < 3; ++i) held.push_back(Busy(port, From(0)));
    std::this_thread::sleep_for(200ms);  // the server has read every one of them
    RawConnection fourth(port, From(0));
    const RawReply addressFull = fourth.ReadReply();
    EXPECT_EQ(addressFull.status, 429) << addressFull.head;
    EXPECT_EQ(ErrorCodeOf(addressFull), "TooManyConnections");
    EXPECT_NE(addressFull.head.find("Retry-After:"), std::string::npos) << addressFull.head;

    for (int i = 0; i < 3; ++i) held.push_back(Busy(port, From(1)));
    std::this_thread::sleep_for(200ms);
    RawConnection seventh(port, From(2));
    const RawReply serverFull = seventh.ReadReply();
    EXPECT_EQ(serverFull.status, 503) << serverFull.head;
    EXPECT_EQ(ErrorCodeOf(serverFull), "ServerBusy");

    // Once the clients go, their places are free again.
    held.clear();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    Reply reply;
    while (std::chrono::steady_clock::now() < deadline && reply.status != 200) {
        reply = server_->Post("/v1/title/data/get", json::object());
    }
    EXPECT_EQ(reply.status, 200);
}

// A client cut off reconnects at once; the connection it leaves, on its way out, holds no place.
TEST_F(ConnectionLimitsTest, ConnectionsOnTheirWayOutHoldNoPlace) {
    const int port = server_->Port();
    std::vector<std::unique_ptr<RawConnection>> refused;
    for (int i = 0; i < 3; ++i) {
        refused.push_back(std::make_unique<RawConnection>(port, From(4)));
        ASSERT_TRUE(refused.back()->Send("POST / HTTP/1.1\r\nHost: a\r\nBroken\r\n\r\n"));
        EXPECT_EQ(refused.back()->ReadReply().status, 400);
    }
    // The refused connections stay open on this side, so the server is still reading what they send.
    for (int i = 0; i < 3; ++i) {
        RawConnection again(port, From(4));
        ASSERT_TRUE(again.Send(Post("/v1/title/data/get", "{}")));
        EXPECT_EQ(again.ReadReply().status, 200) << "reconnection " << i;
    }
}

// A newcomer past a limit takes the place of the longest idle connection rather than being refused:
// a phone opens a connection again at no cost, a caller refused has no answer.
TEST_F(ConnectionLimitsTest, ANewcomerTakesTheLongestIdleConnectionsPlace) {
    const int port = server_->Port();
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<RawConnection>(port, From(3)));
        std::this_thread::sleep_for(50ms);  // taken in this order
    }
    RawConnection newcomer(port, From(3));
    ASSERT_TRUE(newcomer.Send(Post("/v1/title/data/get", "{}")));
    EXPECT_EQ(newcomer.ReadReply().status, 200);
    EXPECT_TRUE(idle[0]->ClosedByServer(5s)) << "the longest idle connection is still open";
    EXPECT_FALSE(idle[1]->Readable(500ms)) << "a newer idle connection was closed too";
}

}  // namespace
}  // namespace backend::testing
