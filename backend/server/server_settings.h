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

// Serving threads when not told: four for every core of the machine, at least 8. Each thread holds one
// kept-alive client for as long as it stays connected, mostly waiting on the network or on a commit, so
// the threads, not the cores, cap the clients served at once and how many writes share one commit.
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
