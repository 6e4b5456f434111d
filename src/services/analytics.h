#pragma once

#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"

// The game's way to the analytics service: events are sent and forgotten.
namespace analytics {

// The events the game sends, by their names.
enum class EventID { level_complete = 0, first_session_quit = 1, hint = 2 };

std::string EventName(EventID id);

// The backend's player id, set once after a successful login.
void SetPlayerId(const std::string& id);

void Send(std::string_view name);
void Send(std::string_view name, std::string_view parameterName, int parameterValue);
void Send(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
// The parameters in the map's order, each as the text form of its value: a text that is a 32-bit
// integer ("12", "-3") is sent as that integer, any other ("abc", "1.5", "99999999999") as text.
void Send(std::string_view name, const engine::OrderedMap<std::string>& parameters);

}  // namespace analytics
