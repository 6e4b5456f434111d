#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The keys of the player's records in the backend's per-player store; their names are the keys.
enum class PlayerDataKey { UserData = 0, ProgressionData = 1, SettingsData = 2 };

// Every key, in member order.
inline constexpr std::array<PlayerDataKey, 3> kPlayerDataKeys{
    PlayerDataKey::UserData, PlayerDataKey::ProgressionData, PlayerDataKey::SettingsData};

std::string PlayerDataKeyName(PlayerDataKey key);
// The key a text names, exactly and case-sensitively; none for any other text.
std::optional<PlayerDataKey> PlayerDataKeyFromName(std::string_view name);
