#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "platform/game_server_connection.h"
#include "support/fake_game_server.h"
#include "support/tcp_sockets.h"

namespace {

// The game's calls leave on a socket without Nagle's algorithm: a request goes out in more than one
// write, and with it on, the second part would wait for the server's delayed acknowledgement of the
// first (some 40 ms a call). The socket is read while the call is open, from the fake server's handler;
// the fake server leaves the option off on its own end.
TEST(GameServerConnectionSockets, CallsLeaveOnASocketWithoutNaglesAlgorithm) {
    FakeGameServer fake;
    std::mutex mutex;
    std::optional<std::vector<OpenTcpSocket>> clientEnds;
    std::vector<OpenTcpSocket> serverEnds;
    const int port = fake.Url().port;
    fake.Route("/v1/title/data/get", [&](const httplib::Request&, httplib::Response& response) {
        const std::lock_guard lock(mutex);
        clientEnds = ConnectedTcpSocketsOn(port, false);
        serverEnds = ConnectedTcpSocketsOn(port, true);
        response.set_content(R"({"data": {}})", "application/json");
    });
    fake.Start();

    GameServerConnection connection({.url = fake.Url()});
    const auto outcome = connection.GetTitleData({});
    ASSERT_FALSE(std::holds_alternative<PromiseError>(outcome)) << std::get<PromiseError>(outcome).message;

    const std::lock_guard lock(mutex);
    ASSERT_TRUE(clientEnds.has_value()) << "the call never reached the server";
    ASSERT_EQ(clientEnds->size(), 1u) << "the game's end of the connection is not open during the call";
    EXPECT_TRUE(clientEnds->front().noDelay);
    ASSERT_EQ(serverEnds.size(), 1u);
    EXPECT_FALSE(serverEnds.front().noDelay) << "the server's own setting would hide the game's";
}

}  // namespace
