#include "services/analytics.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/analytics_service.h"

namespace {

// The whole text as a 32-bit integer, with an optional sign.
std::optional<int> AsInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

namespace analytics {

std::string EventName(EventID id) {
    switch (id) {
        case EventID::level_complete:
            return "level_complete";
        case EventID::hint:
            return "hint";
        default:
            return "first_session_quit";
    }
}

void SetPlayerId(const std::string& id) { AnalyticsService::SetUserId(id); }

void Send(std::string_view name) { AnalyticsService::LogEvent(name); }

void Send(std::string_view name, std::string_view parameterName, int parameterValue) {
    AnalyticsService::LogEvent(name, {{std::string(parameterName), parameterValue}});
}

void Send(std::string_view name, std::string_view parameterName, std::string_view parameterValue) {
    AnalyticsService::LogEvent(name, {{std::string(parameterName), std::string(parameterValue)}});
}

void Send(std::string_view name, const engine::OrderedMap<std::string>& parameters) {
    std::vector<AnalyticsParameter> list;
    for (const auto& [parameterName, text] : parameters) {
        if (const std::optional<int> number = AsInteger(text))
            list.push_back({parameterName, *number});
        else
            list.push_back({parameterName, text});
    }
    AnalyticsService::LogEvent(name, list);
}

}  // namespace analytics
