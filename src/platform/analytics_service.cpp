#include "platform/analytics_service.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "engine/core/data_directory.h"
#include "engine/core/json_record.h"
#include "engine/core/log.h"

namespace {

std::string& UserId() {
    static std::string userId;
    return userId;
}

// ISO 8601 in UTC with milliseconds: "2026-05-01T09:30:12.045Z".
std::string UtcTimestamp(std::chrono::system_clock::time_point now) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(milliseconds));
    return text;
}

}  // namespace

void AnalyticsService::SetUserId(std::string userId) { UserId() = std::move(userId); }

void AnalyticsService::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    engine::Json line = engine::Json::object();
    line["time"] = UtcTimestamp(std::chrono::system_clock::now());
    line["userId"] = UserId();
    line["name"] = std::string(name);
    // A JSON object keeps the parameters' order here; a name given twice keeps its first place and the
    // last value, as a map of parameters would.
    engine::Json values = engine::Json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    line["parameters"] = std::move(values);

    const std::filesystem::path file = EventFile();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << engine::WriteJson(line) << '\n';
    if (!out.flush())
        engine::Log::Error("Cannot append the analytics event " + std::string(name) + " to " + file.string() +
                           ".");
}

std::filesystem::path AnalyticsService::EventFile() { return engine::DataDirectory() / "analytics.jsonl"; }
