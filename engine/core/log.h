#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error, Exception };

// The engine's log: information, errors and exceptions, to the console and, once the
// application names one, to a log file. Every line the game logs goes through here.
class Log {
public:
    static void Info(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);

    // Appends every later line to this file as well; creates its folder when needed.
    static void AddFileSink(const std::filesystem::path& file);
    // Console output is noise in tests and benchmarks; the file and captures still see every line.
    static void SetConsoleEnabled(bool enabled);
};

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
