// thaw-backend over HTTP on loopback: first logins, player-data writes and coin payouts with transaction
// ids, each a whole request through the server and a committed transaction in its SQLite store (synced
// on every commit). THAW_BENCH_POSTGRES=<libpq settings> measures a PostgreSQL store instead.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "backend/game_backend_core.h"
#include "backend/server/http_api.h"
#include "backend/server/http_server.h"
#include "backend/title_update.h"

namespace {

using nlohmann::json;

// One server for the whole run, on a fresh store, seeded with the game's title.
class BenchServer {
public:
    BenchServer()
        : folder_(std::filesystem::temp_directory_path() / ("thaw-bench-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        backend::GameBackendOptions options;
        options.databaseFile = folder_ / "backend.sqlite3";
        if (const char* postgres = std::getenv("THAW_BENCH_POSTGRES")) options.postgresConnection = postgres;
        core_ = std::move(backend::GameBackendCore::Open(options)).Value();
        (void)backend::UpdateTitleFromFolder(*core_, std::filesystem::path(THAW_ASSETS_DIR) / "Backend");
        api_ = std::make_unique<backend::server::HttpApi>(
            *core_, tickets_, clock_, backend::server::RequestLimits{}, 1'000'000, [](const std::string&) {});
        server_ = std::make_unique<backend::server::HttpServer>(
            backend::server::HttpServerOptions{},
            [this](const backend::server::HttpRequest& request) { return api_->Handle(request); },
            [](const std::string&) {});
        std::string error;
        port_ = server_->Listen(error);
        thread_ = std::thread([this] { server_->Run(); });
    }
    ~BenchServer() {
        server_->Stop();
        thread_.join();
        core_.reset();
        std::filesystem::remove_all(folder_);
    }

    int Port() const { return port_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<backend::GameBackendCore> core_;
    backend::server::SessionTickets tickets_{std::string(64, 'b'), std::chrono::hours{1}};
    backend::SystemClock clock_;
    std::unique_ptr<backend::server::HttpApi> api_;
    std::unique_ptr<backend::server::HttpServer> server_;
    int port_ = 0;
    std::thread thread_;
};

BenchServer& Server() {
    static BenchServer server;
    return server;
}

std::atomic<int> devices{0};

json Post(httplib::Client& client, const char* path, const json& body, const std::string& ticket = "") {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
    const auto result = client.Post(path, headers, body.dump(), "application/json");
    if (!result || result->status != 200) return nullptr;
    return json::parse(result->body);
}

std::string NewPlayer(httplib::Client& client) {
    const json login = Post(client, "/v1/login/custom-id",
                            {{"customId", "bench-" + std::to_string(devices++)}, {"createAccount", true}});
    return login.is_null() ? std::string() : login["sessionTicket"].get<std::string>();
}

void BM_ServerFirstLogin(benchmark::State& state) {
    httplib::Client client("127.0.0.1", Server().Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (auto _ : state) {
        if (NewPlayer(client).empty()) state.SkipWithError("a login failed");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ServerPlayerDataUpdate(benchmark::State& state) {
    httplib::Client client("127.0.0.1", Server().Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string ticket = NewPlayer(client);
    const std::string progression(600, 'p');
    for (auto _ : state) {
        if (Post(client, "/v1/player/data/update", {{"data", {{"ProgressionData", progression}}}}, ticket)
                .is_null())
            state.SkipWithError("a write failed");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ServerCoinPayoutWithTransactionId(benchmark::State& state) {
    httplib::Client client("127.0.0.1", Server().Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string ticket = NewPlayer(client);
    int payout = 0;
    for (auto _ : state) {
        const json add{{"code", "CO"}, {"amount", 15}, {"transactionId", "win-" + std::to_string(payout++)}};
        if (Post(client, "/v1/player/currency/add", add, ticket).is_null())
            state.SkipWithError("a payout failed");
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ServerFirstLogin)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK(BM_ServerPlayerDataUpdate)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK(BM_ServerCoinPayoutWithTransactionId)->UseRealTime()->Threads(1)->Threads(8);

}  // namespace
