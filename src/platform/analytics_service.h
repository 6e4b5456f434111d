#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One parameter of an analytics event: a name with an integer or a text.
struct AnalyticsParameter {
    std::string name;
    std::variant<int, std::string> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// The analytics service: named events with ordered parameters, sent and forgotten. Ours appends one JSON
// line per event to analytics.jsonl in the player's data directory:
//
//     {"time":"2026-05-01T09:30:12.045Z","userId":"5F2A...","name":"level_complete","parameters":{"levelID":2,"playCount":1}}
//
// `time` is UTC; `userId` is empty until SetUserId. A line that cannot be written is logged and dropped.
namespace AnalyticsService {

void SetUserId(std::string userId);
void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});

std::filesystem::path EventFile();

}  // namespace AnalyticsService
