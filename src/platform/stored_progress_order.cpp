#include "platform/stored_progress_order.h"

#include <cstdint>
#include <optional>

#include "engine/core/json_record.h"

namespace {

// The plays counted over every level of a ProgressionData text, or none when it is not one.
std::optional<std::int64_t> PlayCount(const std::string& text) {
    std::string problem;
    const std::optional<engine::Json> json = engine::ParseJson(text, problem);
    if (!json || !json->is_object()) return std::nullopt;
    const auto levels = json->find("levelsData");
    if (levels == json->end() || !levels->is_array()) return std::nullopt;
    std::int64_t plays = 0;
    for (const engine::Json& level : *levels) {
        if (!level.is_object()) return std::nullopt;
        const auto count = level.find("playCount");
        // A record without one counts the one play that made it, as the game reads it.
        if (count == level.end()) {
            plays += 1;
            continue;
        }
        if (!count->is_number_integer() || count->get<std::int64_t>() < 0 ||
            count->get<std::int64_t>() > INT32_MAX)
            return std::nullopt;
        plays += count->get<std::int64_t>();
    }
    return plays;
}

}  // namespace

bool IsOlderProgression(const std::string& kept, const std::string& stored) {
    const std::optional<std::int64_t> keptPlays = PlayCount(kept);
    const std::optional<std::int64_t> storedPlays = PlayCount(stored);
    return keptPlays && storedPlays && *keptPlays < *storedPlays;
}
