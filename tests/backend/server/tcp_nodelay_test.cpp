#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "backend/backend_fixture.h"
#include "backend/server/http_api.h"
#include "backend/server/http_server.h"
#include "support/tcp_sockets.h"

namespace backend::testing {
namespace {

// The server's API answers a kept-alive connection on a socket without Nagle's algorithm: a reply goes
// out in more than one write, and with it on, each call after the first would wait some 40 ms for the
// client's delayed acknowledgement. The client here leaves the option off on its own end, so only the
// server's setting is read.
TEST(ServerSockets, TheApiAnswersOnSocketsWithoutNaglesAlgorithm) {
    TempFolder folder;
    auto core = OpenCoreAt(folder.Path() / "backend.sqlite3");
    ASSERT_TRUE(core) << core.GetError().message;
    const server::SessionTickets tickets(std::string(64, 's'), std::chrono::hours{1});
    const SystemClock clock;
    server::HttpApi api(*core.Value(), tickets, clock, server::RequestLimits{}, 1'000'000,
                        [](const std::string&) {});
    server::HttpServer http(
        server::HttpServerOptions{},
        [&api](const server::HttpRequest& request) { return api.Handle(request); },
        [](const std::string&) {});
    std::string error;
    const int port = http.Listen(error);
    ASSERT_GT(port, 0) << error;
    std::thread serving([&] { http.Run(); });

    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    const auto reply = client.Get("/healthz");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);

    // The connection stays open for the next request: the server's end of it is still there to read.
    const auto accepted = ConnectedTcpSocketsOn(port, true);
    ASSERT_EQ(accepted.size(), 1u) << "the server's end of the kept-alive connection is not open";
    EXPECT_TRUE(accepted.front().noDelay);
    const auto clients = ConnectedTcpSocketsOn(port, false);
    ASSERT_EQ(clients.size(), 1u);
    EXPECT_FALSE(clients.front().noDelay) << "the client's own setting would hide the server's";

    client.stop();
    http.Stop();
    serving.join();
}

}  // namespace
}  // namespace backend::testing
