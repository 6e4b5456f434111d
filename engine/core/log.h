#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

// The engine's log: information, warnings, errors and exceptions, to the console and, once the
// application names one, to a log file. Every line the game logs goes through here. Messages often quote
// what came from outside (a file's bytes, a server's reply): bytes that are not UTF-8, and control
// characters, are written as \xNN, so that the log stays text that any reader and terminal can show.
namespace Log {

void Info(std::string_view message);
// Something went wrong that the game has worked around: nothing is lost, but someone should know.
void Warning(std::string_view message);
void Error(std::string_view message);
void Exception(std::string_view message);

// Appends every later line to this file as well; creates its folder when needed.
void AddFileSink(const std::filesystem::path& file);
// Console output is noise in tests and benchmarks; the file and captures still see every line.
void SetConsoleEnabled(bool enabled);

}  // namespace Log

// `message` as it is written to the log: valid UTF-8 without control characters (tabs and line feeds
// stay), every other byte as \xNN.
std::string EscapedForLog(std::string_view message);

struct LogEntry {
    LogLevel level;
    std::string message;

    bool operator==(const LogEntry&) const = default;
};

// Records every line logged while it lives, so a test can assert on the exact messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view message) const;
    void Clear();

    void Record(LogLevel level, std::string_view message);

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
