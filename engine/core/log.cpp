#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

struct LogState {
    LogState()
        : logger(std::make_shared<spdlog::logger>("thaw")),
          console(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()) {
        logger->sinks().push_back(console);
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::info);
    }
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    switch (level) {
        case LogLevel::Info:
            state.logger->info(message);
            break;
        case LogLevel::Error:
            state.logger->error(message);
            break;
        case LogLevel::Exception:
            state.logger->critical(message);
            break;
    }
    for (LogCapture* capture : state.captures) capture->Record(level, message);
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(std::string_view message) { Write(LogLevel::Exception, message); }

void Log::AddFileSink(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    try {
        state.logger->sinks().push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string()));
    } catch (const spdlog::spdlog_ex& error) {
        state.logger->error("Cannot open the log file {}: {}", file.string(), error.what());
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

void LogCapture::Record(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(message)});
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> messages;
    for (const LogEntry& entry : entries_)
        if (entry.level == level) messages.push_back(entry.message);
    return messages;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == message; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
