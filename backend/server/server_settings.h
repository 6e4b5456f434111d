#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace backend::server {

enum class StoreKind { Sqlite, Postgres };

// Serving threads when not told: one a core, 4 to 16. They run the event loop and the calls on it; a
// call waiting on its commit holds its thread, so they cap the calls at once and how many writes share
// a commit. Past 16 the threads of one loop spend more on its lock than they serve.
int DefaultThreads();

// Everything `thaw-backend` is told, from its options or, for an option not given, its environment.
struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port, printed once listening
    std::filesystem::path dataFolder = "thaw-backend-data";
    StoreKind store = StoreKind::Sqlite;
    std::string postgresConnection;
    std::filesystem::path assetsFolder;  // the title's seed is its Backend/ folder
    std::chrono::seconds ticketLifetime{24 * 60 * 60};
    std::filesystem::path secretFile;  // empty: session-secret in the data folder
    std::int64_t maxAmount = 1'000'000;
    int threads = DefaultThreads();
    std::optional<std::filesystem::path> webFolder;  // a static site served at /
    std::vector<std::string> allowedOrigins;         // pages elsewhere that may call the API
    std::chrono::seconds requestTimeout{10};         // from a request's first byte to its last
    std::chrono::seconds idleTimeout{60};            // a kept-alive connection with no request begun
    int maxConnections = 10'000;
    int maxConnectionsPerAddress = 128;
    // Counted by the operator against the database's max_connections for every server sharing it; more
    // serving threads than connections wait for one only while all are in a transaction.
    int postgresConnections = 8;
};

enum class CommandKind { Serve, Seed, TitleDataGet, TitleDataSet, Help };

struct Command {
    CommandKind kind = CommandKind::Help;
    ServerSettings settings;
    std::string key;                            // title-data get|set
    std::optional<std::filesystem::path> file;  // title-data set: the value's file, or standard input
};

// Reads the command line (without the program name). `environment` gives a variable's value or none.
// Throws std::invalid_argument with a message naming the option or variable at fault.
Command ParseCommand(const std::vector<std::string>& arguments,
                     const std::function<std::optional<std::string>(const char*)>& environment,
                     const std::filesystem::path& defaultAssets);

// The text of `thaw-backend --help`.
std::string HelpText();

}  // namespace backend::server
