#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <barrier>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend_fixture.h"
#include "backend/postgres/connection.h"
#include "backend/postgres/postgres_store.h"
#include "backend/server/backend_process.h"

namespace backend::testing {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

// Three thaw-backend servers on one PostgreSQL database of their own, behind nginx, as
// tools/backend-cluster.sh starts them for an operator.
class ClusterTest : public ::testing::Test {
protected:
    static constexpr int kServers = 3;

    void SetUp() override {
        // The set-up brings its own database, so the second pass on the test cluster would only repeat it.
        if (TestingOnPostgres()) GTEST_SKIP() << "the cluster runs on a PostgreSQL of its own, in the first pass";
        state_ = folder_.Path() / "cluster";
        ASSERT_EQ(Script({"start", state_.string(), "--servers", std::to_string(kServers), "--port", "0",
                          "--backend", THAW_BACKEND_EXECUTABLE}),
                  0)
            << ScriptOutput();
        const std::string url = ReadFile(state_ / "url");
        front_ = std::stoi(url.substr(url.rfind(':') + 1));
        for (int n = 1; n <= kServers; ++n) ports_[n - 1] = std::stoi(ReadFile(ServerFolder(n) / "port"));
    }

    void TearDown() override {
        if (!state_.empty()) Script({"stop", state_.string()});
    }

    // Runs tools/backend-cluster.sh with `arguments` to its end; its exit status.
    int Script(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), THAW_SOURCE_DIR "/tools/backend-cluster.sh");
        const std::string output = (folder_.Path() / "script.out").string();
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string ScriptOutput() const {
        std::ifstream in(folder_.Path() / "script.out");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path ServerFolder(int n) const { return state_ / ("server-" + std::to_string(n)); }
    // Server n (1 to kServers) itself, past nginx.
    int PortOf(int n) const { return ports_[n - 1]; }
    std::string Database() const { return ReadFile(state_ / "conninfo"); }

    Reply Call(int port, const std::string& path, const json& body, const std::string& ticket = "") const {
        return PostTo(port, path, body.dump(), ticket);
    }
    std::string TicketAt(int port, const std::string& customId) const {
        const Reply login = Call(port, "/v1/login/custom-id", json{{"customId", customId}, {"createAccount", true}});
        EXPECT_EQ(login.status, 200) << login.body;
        return login.status == 200 ? login.body["sessionTicket"].get<std::string>() : "";
    }
    std::int64_t Coins(int port, const std::string& ticket) const {
        const Reply inventory = Call(port, "/v1/player/inventory/get", json::object(), ticket);
        EXPECT_EQ(inventory.status, 200) << inventory.body;
        return inventory.status == 200 ? inventory.body["virtualCurrency"]["CO"].get<std::int64_t>() : -1;
    }

    TempFolder folder_;
    std::filesystem::path state_;
    int front_ = 0;
    std::array<int, kServers> ports_{};
};

TEST_F(ClusterTest, ATicketIssuedByOneServerIsTakenByTheOthers) {
    const std::string ticket = TicketAt(PortOf(1), "device-1");
    for (int n = 1; n <= kServers; ++n) {
        SCOPED_TRACE("server " + std::to_string(n));
        const json write{{"data", {{"WrittenAt", std::to_string(n)}}}};
        ASSERT_EQ(Call(PortOf(n), "/v1/player/data/update", write, ticket).status, 200);
        const int next = n % kServers + 1;
        const Reply read = Call(PortOf(next), "/v1/player/data/get", json{{"keys", {"WrittenAt"}}}, ticket);
        ASSERT_EQ(read.status, 200) << read.body;
        EXPECT_EQ(read.body["data"]["WrittenAt"]["value"], std::to_string(n));
    }
}

TEST_F(ClusterTest, APlayersWritesThroughDifferentServersEndInTheOrderTheyWereAcknowledged) {
    const std::string ticket = TicketAt(front_, "device-1");
    std::int64_t lastVersion = -1;
    constexpr int kWrites = 30;
    for (int i = 1; i <= kWrites; ++i) {
        const Reply written = Call(PortOf(i % kServers + 1), "/v1/player/data/update",
                                   json{{"data", {{"Counter", std::to_string(i)}}}}, ticket);
        ASSERT_EQ(written.status, 200) << written.body;
        const std::int64_t version = written.body["dataVersion"];
        EXPECT_GT(version, lastVersion) << "write " << i;
        lastVersion = version;
    }
    for (int n = 1; n <= kServers; ++n) {
        const Reply read = Call(PortOf(n), "/v1/player/data/get", json{{"keys", {"Counter"}}}, ticket);
        ASSERT_EQ(read.status, 200) << read.body;
        EXPECT_EQ(read.body["data"]["Counter"]["value"], std::to_string(kWrites)) << "server " << n;
    }
}

// Adds and subtracts on one balance from clients of every server at once: the balance is the exact sum.
TEST_F(ClusterTest, ConcurrentCoinChangesThroughEveryServerSumExactly) {
    const std::string ticket = TicketAt(front_, "device-1");
    const std::int64_t opening = Coins(front_, ticket);
    constexpr int kClients = 9;
    constexpr int kPairs = 25;
    std::atomic<int> refused{0};
    std::vector<std::thread> clients;
    clients.reserve(kClients);
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            const int port = PortOf(c % kServers + 1);
            for (int i = 0; i < kPairs; ++i) {
                const std::string id = std::to_string(c) + "-" + std::to_string(i);
                // Each client adds before it subtracts, so the balance never runs short.
                refused += Call(port, "/v1/player/currency/add",
                                json{{"code", "CO"}, {"amount", 3}, {"transactionId", "add-" + id}}, ticket)
                               .status != 200;
                refused += Call(port, "/v1/player/currency/subtract",
                                json{{"code", "CO"}, {"amount", 2}, {"transactionId", "sub-" + id}}, ticket)
                               .status != 200;
            }
        });
    }
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(Coins(front_, ticket), opening + kClients * kPairs * (3 - 2));
}

TEST_F(ClusterTest, OneTransactionIdSentToTwoServersAtOnceIsAppliedOnce) {
    const std::string ticket = TicketAt(front_, "device-1");
    const std::int64_t opening = Coins(front_, ticket);
    constexpr int kTransactions = 20;
    constexpr int kAmount = 5;
    for (int t = 0; t < kTransactions; ++t) {
        SCOPED_TRACE("transaction " + std::to_string(t));
        const json add{{"code", "CO"}, {"amount", kAmount}, {"transactionId", "once-" + std::to_string(t)}};
        std::array<Reply, 2> replies;
        std::barrier together(2);
        std::thread first([&] {
            together.arrive_and_wait();
            replies[0] = Call(PortOf(1), "/v1/player/currency/add", add, ticket);
        });
        std::thread second([&] {
            together.arrive_and_wait();
            replies[1] = Call(PortOf(2), "/v1/player/currency/add", add, ticket);
        });
        first.join();
        second.join();
        ASSERT_EQ(replies[0].status, 200) << replies[0].body;
        ASSERT_EQ(replies[1].status, 200) << replies[1].body;
        // The second to arrive is told what the first did.
        EXPECT_EQ(replies[0].body["balance"], replies[1].body["balance"]);
        EXPECT_EQ(replies[0].body["balance"], opening + (t + 1) * kAmount);
    }
    EXPECT_EQ(Coins(front_, ticket), opening + kTransactions * kAmount);
}

// What one player saw: how far its writes and coin adds were acknowledged, and every status other than
// 200 that came back on the way.
struct Player {
    std::string customId;
    std::string ticket;
    std::int64_t opening = 0;
    int acknowledged = 0;
    std::set<int> failures;
};

// Writes as the game's outbox does until `stop`: each save and each coin add is sent again, the same
// transaction id and all, until one reply acknowledges it. A save writes two keys in one call, the
// counter and a key of its own, so that a save half applied would show.
void PlayLikeTheOutbox(int port, Player& player, const std::atomic<bool>& stop, std::atomic<int>& total) {
    const auto untilAcknowledged = [&](const std::string& path, const json& body) {
        while (true) {
            const Reply reply = PostTo(port, path, body.dump(), player.ticket);
            if (reply.status == 200) return true;
            player.failures.insert(reply.status);
            if (stop) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds{20});
        }
    };
    for (int n = player.acknowledged + 1; !stop; ++n) {
        const json add{{"code", "CO"}, {"amount", 1}, {"transactionId", player.customId + "-" + std::to_string(n)}};
        const json save{{"data", {{"Counter", std::to_string(n)}, {"Level" + std::to_string(n), "won"}}}};
        if (!untilAcknowledged("/v1/player/currency/add", add)) return;
        // The add is in; the round ends once its save is in too, stop or not.
        while (!untilAcknowledged("/v1/player/data/update", save)) {
        }
        player.acknowledged = n;
        ++total;
    }
}

class ClusterUnderLoad : public ClusterTest {
protected:
    static constexpr int kPlayers = 8;

    void StartPlayers() {
        players_.resize(kPlayers);
        for (int i = 0; i < kPlayers; ++i) {
            players_[i].customId = "device-" + std::to_string(i);
            players_[i].ticket = TicketAt(front_, players_[i].customId);
            players_[i].opening = Coins(front_, players_[i].ticket);
        }
        for (Player& player : players_)
            threads_.emplace_back([&] { PlayLikeTheOutbox(front_, player, stop_, acknowledged_); });
    }
    // Waits until `count` more rounds than now were acknowledged, for at most a minute.
    void WaitForRounds(int count) {
        const int target = acknowledged_ + count;
        const auto deadline = Clock::now() + std::chrono::seconds{60};
        while (acknowledged_ < target && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds{5});
        ASSERT_GE(acknowledged_, target) << "the players made no progress";
    }
    void StopPlayers() {
        stop_ = true;
        for (std::thread& thread : threads_) thread.join();
        threads_.clear();
    }
    void TearDown() override {
        if (!threads_.empty()) StopPlayers();
        ClusterTest::TearDown();
    }

    // Every acknowledged round is stored, in full, exactly once: the coins are one a round (no add paid
    // twice, by nginx or by a retry), the counter is the last round, and each round's own key is there.
    void ExpectEveryAcknowledgedRoundStoredOnce() {
        for (const Player& player : players_) {
            SCOPED_TRACE(player.customId);
            EXPECT_EQ(Coins(front_, player.ticket), player.opening + player.acknowledged);
            const Reply read = Call(front_, "/v1/login/custom-id", json{{"customId", player.customId}});
            ASSERT_EQ(read.status, 200) << read.body;
            const json& data = read.body["userData"];
            EXPECT_EQ(data["Counter"]["value"], std::to_string(player.acknowledged));
            int levels = 0;
            for (const auto& [key, value] : data.items()) levels += key.rfind("Level", 0) == 0;
            EXPECT_EQ(levels, player.acknowledged);
            for (int n = 1; n <= player.acknowledged; ++n)
                EXPECT_TRUE(data.contains("Level" + std::to_string(n))) << "round " << n;
        }
    }

    std::vector<Player> players_;
    std::vector<std::thread> threads_;
    std::atomic<bool> stop_{false};
    std::atomic<int> acknowledged_{0};
};

// One server is killed with SIGKILL in the middle of the load and started again: the other two answer
// every call meanwhile, and nothing acknowledged is lost or applied twice.
TEST_F(ClusterUnderLoad, AKilledServerLosesNothingAndTheOthersNeverStopAnswering) {
    StartPlayers();
    WaitForRounds(20 * kPlayers);

    std::atomic<bool> probing{true};
    std::atomic<int> probes{0};
    std::vector<std::string> unanswered;
    std::thread probe([&] {
        const std::string ticket = TicketAt(PortOf(1), "probe");
        while (probing) {
            for (const int n : {1, 3}) {
                const Reply read = Call(PortOf(n), "/v1/player/inventory/get", json::object(), ticket);
                if (read.status != 200) unanswered.push_back("server " + std::to_string(n) + ": " + read.body.dump());
                ++probes;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        }
    });
    ASSERT_EQ(Script({"kill-server", state_.string(), "2"}), 0) << ScriptOutput();
    WaitForRounds(10 * kPlayers);
    ASSERT_EQ(Script({"start-server", state_.string(), "2"}), 0) << ScriptOutput();
    WaitForRounds(10 * kPlayers);
    probing = false;
    probe.join();
    StopPlayers();

    EXPECT_GT(probes, 10);
    EXPECT_TRUE(unanswered.empty()) << unanswered.size() << " probes unanswered, first: " << unanswered.front();
    ExpectEveryAcknowledgedRoundStoredOnce();
    ASSERT_EQ(Call(PortOf(2), "/v1/player/inventory/get", json::object(), players_[0].ticket).status, 200)
        << "the restarted server does not serve";
}

// PostgreSQL restarted under the load (a fast shutdown, then a start): the servers take up their work
// again by themselves, what failed meanwhile was refused as unavailable, and nothing is half applied.
TEST_F(ClusterUnderLoad, ARestartedDatabaseIsTakenUpAgainWithoutRestartingTheServers) {
    StartPlayers();
    WaitForRounds(20 * kPlayers);
    ASSERT_EQ(Script({"restart-database", state_.string()}), 0) << ScriptOutput();
    WaitForRounds(10 * kPlayers);
    StopPlayers();

    for (int n = 1; n <= kServers; ++n) {
        const Reply read = Call(PortOf(n), "/v1/player/inventory/get", json::object(), players_[0].ticket);
        EXPECT_EQ(read.status, 200) << "server " << n << ": " << read.body;
    }
    int failed = 0;
    for (const Player& player : players_) {
        for (const int status : player.failures) EXPECT_EQ(status, 503) << player.customId;
        failed += !player.failures.empty();
    }
    EXPECT_GT(failed, 0) << "the restart was over before any call met it";
    ExpectEveryAcknowledgedRoundStoredOnce();
}

TEST_F(ClusterTest, ServersStartingTogetherOnAnEmptyDatabaseMigrateItOnce) {
    // SetUp started all three at the same moment on the empty database: each of them is serving, and the
    // schema is at this build's version.
    for (int n = 1; n <= kServers; ++n) EXPECT_EQ(GetFrom(PortOf(n), "/healthz").status, 200) << n;
    postgres::Connection database(Database());
    const postgres::Rows version = database.Execute("SELECT version::bigint FROM schema_version");
    ASSERT_EQ(version.Count(), 1);
    EXPECT_EQ(version.Int(0, 0), PostgresStore::LatestSchemaVersion());
    for (int n = 1; n <= kServers; ++n) {
        std::ifstream log(ServerFolder(n) / "server.log");
        const std::string text{std::istreambuf_iterator<char>(log), {}};
        EXPECT_EQ(text.find("cannot"), std::string::npos) << "server " << n << ": " << text;
    }
}

}  // namespace
}  // namespace backend::testing
