#pragma once

#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"

// The events the game sends, by their names.
enum class AnalyticsEventID { level_complete = 0, first_session_quit = 1, hint = 2 };

std::string AnalyticsEventName(AnalyticsEventID id);

// The game's way to the analytics service: events are sent and forgotten.
class AnalyticsSystem {
public:
    AnalyticsSystem() = delete;

    // The backend's player id, set once after a successful login.
    static void Init(const std::string& id);

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName, int parameterValue);
    static void LogEvent(std::string_view name, std::string_view parameterName,
                         std::string_view parameterValue);
    // The parameters in the map's order, each as the text form of its value: a text that is a 32-bit
    // integer ("12", "-3") is sent as that integer, any other ("abc", "1.5", "99999999999") as text.
    static void LogEvent(std::string_view name, const engine::OrderedMap<std::string>& parameters);
};
