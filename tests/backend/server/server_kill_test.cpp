#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "backend/server/server_fixture.h"

namespace backend::testing {
namespace {

using nlohmann::json;

// What one client saw: the last add and the last write the server acknowledged, and the add it had
// sent when the server went away (whose reply never came, so it may or may not have been applied).
struct ClientRecord {
    std::string customId;
    std::string ticket;
    int acknowledgedAdds = 0;
    int acknowledgedWrites = 0;
    int lastAddSent = 0;
};

void WriteUntilTheServerGoes(const BackendProcess& server, ClientRecord& client,
                             std::atomic<int>& acknowledged) {
    for (int n = 1;; ++n) {
        client.lastAddSent = n;
        const json add{{"code", "CO"}, {"amount", 1}, {"transactionId", "coin-" + std::to_string(n)}};
        if (server.Post("/v1/player/currency/add", add, client.ticket).status != 200) return;
        client.acknowledgedAdds = n;
        // A key of its own for every write besides the counter, so that each write can be found again.
        const json write{
            {"data",
             {{"Counter", std::to_string(n)}, {"Level" + std::to_string(n), "won " + std::to_string(n)}}}};
        if (server.Post("/v1/player/data/update", write, client.ticket).status != 200) return;
        client.acknowledgedWrites = n;
        ++acknowledged;
    }
}

// Clients write as fast as they can; the server is killed with SIGKILL in the middle of their writes and
// started again on the same store. Every write it acknowledged is there, key by key, and the clients' repeat
// of the add that was cut off pays exactly once.
TEST_F(ServerTest, AKilledServerLosesNoAcknowledgedWrite) {
    constexpr int kClients = 16;
    std::vector<ClientRecord> clients(kClients);
    for (int i = 0; i < kClients; ++i) {
        clients[i].customId = "device-" + std::to_string(i);
        clients[i].ticket = TicketOf(clients[i].customId);
    }
    std::atomic<int> acknowledged{0};
    std::vector<std::thread> threads;
    threads.reserve(clients.size());
    for (ClientRecord& client : clients) {
        threads.emplace_back([&] { WriteUntilTheServerGoes(*server_, client, acknowledged); });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{60};
    while (acknowledged < 30 * kClients && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    server_->Kill();
    for (std::thread& thread : threads) thread.join();
    ASSERT_GE(acknowledged, 30 * kClients) << "the clients could not write before the kill";

    BackendProcess restarted(DataFolder(), Postgres());
    ASSERT_TRUE(restarted.Start()) << restarted.Failure();
    for (ClientRecord& client : clients) {
        SCOPED_TRACE(client.customId);
        const Reply login = restarted.Post("/v1/login/custom-id", json{{"customId", client.customId}});
        ASSERT_EQ(login.status, 200) << login.body;
        const std::int64_t coins = login.body["virtualCurrency"]["CO"];
        EXPECT_GE(coins, client.acknowledgedAdds);
        EXPECT_LE(coins, client.lastAddSent);
        const json& counter = login.body["userData"]["Counter"];
        ASSERT_TRUE(counter.is_object()) << login.body;
        EXPECT_GE(std::stoi(counter["value"].get<std::string>()), client.acknowledgedWrites);
        const json& data = login.body["userData"];
        for (int n = 1; n <= client.acknowledgedWrites; ++n) {
            const std::string key = "Level" + std::to_string(n);
            ASSERT_TRUE(data.contains(key)) << "the acknowledged write " << n << " is lost";
            EXPECT_EQ(data[key]["value"], "won " + std::to_string(n));
        }
        // Besides the counter, only acknowledged writes and the one cut off may be there.
        EXPECT_LE(data.size(), std::size_t(client.acknowledgedWrites) + 2) << data;

        // The client sends the add that was cut off again, as the game's outbox does.
        const std::string ticket = login.body["sessionTicket"];
        const json repeat{
            {"code", "CO"}, {"amount", 1}, {"transactionId", "coin-" + std::to_string(client.lastAddSent)}};
        const Reply repeated = restarted.Post("/v1/player/currency/add", repeat, ticket);
        ASSERT_EQ(repeated.status, 200) << repeated.body;
        EXPECT_EQ(repeated.body["balance"], client.lastAddSent) << "every coin paid exactly once";
    }
}

}  // namespace
}  // namespace backend::testing
