#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <latch>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend/server/server_fixture.h"

namespace backend::testing {
namespace {

using nlohmann::json;

// One client of many, on a kept-alive connection of its own, as a phone keeps one to its server.
class Client {
public:
    Client(int port, std::string ticket, std::chrono::milliseconds connectTimeout = std::chrono::seconds{10})
        : http_("127.0.0.1", port), ticket_(std::move(ticket)) {
        http_.set_keep_alive(true);
        // A request goes out as headers, then body: without this the body waits some 40 ms for the
        // server's delayed acknowledgement of the headers.
        http_.set_tcp_nodelay(true);
        http_.set_connection_timeout(connectTimeout);
        http_.set_read_timeout(std::chrono::seconds{30});
    }

    Reply Post(const std::string& path, const json& body) {
        httplib::Headers headers;
        if (!ticket_.empty()) headers.emplace("Authorization", "Bearer " + ticket_);
        const auto result = http_.Post(path, headers, body.dump(), "application/json");
        Reply reply;
        if (!result) {
            reply.body = "no reply: " + httplib::to_string(result.error());
            return reply;
        }
        reply.status = result->status;
        reply.body = json::parse(result->body, nullptr, false);
        return reply;
    }

private:
    httplib::Client http_;
    std::string ticket_;
};

// The server under a load of many clients. Its SQLite file is kept in memory (/dev/shm) where there is
// one: these tests are about calls that run at the same time, not about the disk, and a synced commit
// on a disk shared with other work takes milliseconds (tests/backend/server/server_kill_test.cpp shows
// that acknowledged writes survive). On PostgreSQL the test cluster does not sync either.
class LoadTest : public ServerTest {
protected:
    void SetUp() override {
        if (std::filesystem::is_directory("/dev/shm")) memoryFolder_.emplace("/dev/shm");
        ServerTest::SetUp();
    }
    void TearDown() override { server_.reset(); }
    std::filesystem::path DataFolder() const override {
        return memoryFolder_ ? memoryFolder_->Path() : ServerTest::DataFolder();
    }

private:
    std::optional<TempFolder> memoryFolder_;
};

// Runs `work(i)` on `count` threads that start together.
template <class Work>
void OnThreads(int count, Work work) {
    std::latch start(count);
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            work(i);
        });
    }
    for (std::thread& thread : threads) thread.join();
}

// Phones give up on a connection that the server has not taken within a short time-out. A burst of
// them (200) connecting at once, all coming back after a network drop, is taken by the kernel at once, even
// while the server is busy; a listen queue too short for the burst drops the attempts it cannot hold,
// and the kernel tries them again only a second later.
TEST_F(LoadTest, ABurstOfConnectionsIsTakenAtOnce) {
    constexpr int kClients = 200;
    std::vector<Reply> replies(kClients);
    OnThreads(kClients, [&](int i) {
        replies[i] = Client(server_->Port(), "", std::chrono::milliseconds{500})
                         .Post("/v1/title/data/get", json::object());
    });
    for (const Reply& reply : replies) EXPECT_EQ(reply.status, 200) << reply.body;
}

// 64 clients of one player add a coin 1,000 times each, all at once. The balance ends at exactly 64,000,
// and no two adds saw the same balance: each happened whole, on what the one before it left.
TEST_F(LoadTest, ConcurrentCoinAddsToOneAccountSumExactly) {
    constexpr int kClients = 64;
    constexpr int kAddsEach = 1000;
    const std::string ticket = TicketOf("device-1");
    std::vector<std::vector<std::int64_t>> seen(kClients);
    std::atomic<int> failures{0};
    OnThreads(kClients, [&](int i) {
        Client client(server_->Port(), ticket);
        seen[i].reserve(kAddsEach);
        for (int n = 0; n < kAddsEach; ++n) {
            const Reply reply = client.Post("/v1/player/currency/add", json{{"code", "CO"}, {"amount", 1}});
            if (reply.status != 200) {
                if (failures++ == 0) ADD_FAILURE() << "add answered " << reply.status << ": " << reply.body;
                continue;
            }
            seen[i].push_back(reply.body["balance"].get<std::int64_t>());
        }
    });
    EXPECT_EQ(failures, 0);

    std::set<std::int64_t> balances;
    std::size_t replies = 0;
    for (const auto& client : seen) {
        balances.insert(client.begin(), client.end());
        replies += client.size();
    }
    EXPECT_EQ(balances.size(), replies) << "two adds answered with the same balance";
    const Reply inventory = Client(server_->Port(), ticket).Post("/v1/player/inventory/get", json::object());
    ASSERT_EQ(inventory.status, 200) << inventory.body;
    EXPECT_EQ(inventory.body["virtualCurrency"]["CO"], kClients * kAddsEach);
}

// Many first logins of one device at the same moment, round after round with a new device: every one
// answers, all with one player, and exactly one of them says it made the account.
TEST_F(LoadTest, RacingFirstLoginsOfOneDeviceMakeOneAccount) {
    constexpr int kRounds = 20;
    constexpr int kClients = 16;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string device = "racing-device-" + std::to_string(round);
        std::vector<Reply> replies(kClients);
        OnThreads(kClients, [&](int i) {
            replies[i] =
                Client(server_->Port(), "")
                    .Post("/v1/login/custom-id", json{{"customId", device}, {"createAccount", true}});
        });
        std::set<std::string> players;
        int created = 0;
        for (const Reply& reply : replies) {
            ASSERT_EQ(reply.status, 200) << reply.body;
            players.insert(reply.body["playerId"].get<std::string>());
            created += reply.body["newlyCreated"].get<bool>() ? 1 : 0;
        }
        EXPECT_EQ(players.size(), 1u);
        EXPECT_EQ(created, 1);
    }
}

// Clients of one player write keys of their own at the same time. Every key ends with its last text,
// and the player's data counts every write: none was lost to another key's update.
TEST_F(LoadTest, ConcurrentUpdatesOfDifferentKeysOfOnePlayerLoseNone) {
    constexpr int kClients = 16;
    constexpr int kWritesEach = 100;
    const std::string ticket = TicketOf("device-1");
    std::atomic<int> failures{0};
    OnThreads(kClients, [&](int i) {
        Client client(server_->Port(), ticket);
        const std::string key = "Key" + std::to_string(i);
        for (int n = 1; n <= kWritesEach; ++n) {
            const json update{{"data", {{key, "write " + std::to_string(n) + " of " + key}}}};
            const Reply reply = client.Post("/v1/player/data/update", update);
            if (reply.status != 200 && failures++ == 0) {
                ADD_FAILURE() << "update answered " << reply.status << ": " << reply.body;
            }
        }
    });
    EXPECT_EQ(failures, 0);

    Client client(server_->Port(), ticket);
    const Reply data = client.Post("/v1/player/data/get", json::object());
    ASSERT_EQ(data.status, 200) << data.body;
    ASSERT_EQ(data.body["data"].size(), std::size_t{kClients}) << data.body;
    for (int i = 0; i < kClients; ++i) {
        const std::string key = "Key" + std::to_string(i);
        EXPECT_EQ(data.body["data"][key]["value"], "write " + std::to_string(kWritesEach) + " of " + key);
    }
    const Reply last = client.Post("/v1/player/data/update", json{{"data", {{"Last", "1"}}}});
    ASSERT_EQ(last.status, 200) << last.body;
    EXPECT_EQ(last.body["dataVersion"], kClients * kWritesEach + 1);
}

}  // namespace
}  // namespace backend::testing
