#pragma once

#include <string>
#include <string_view>

#include "services/player_data.h"
#include "services/player_data_key.h"

// The texts of the player's records in the backend's per-player store: one compact JSON object per key,
// every field in declaration order, enumerations as their integer values.
std::string ToStoredText(const PlayerData& data, PlayerDataKey key);

// Replaces the record of `key` with the one read from its stored `text`: fields the text lacks take a new
// player's values, names the record does not have are ignored, and a field of the wrong kind keeps the
// new player's value and is logged. A text that is empty or not a JSON object counts as a missing key: it
// is logged, the record is left as it was, and the result is false.
bool ReadStoredText(PlayerData& data, PlayerDataKey key, std::string_view text);

// How a stored text read: as written; corrected (a field of the wrong kind, or out of the range the game
// plays, took its default and was logged: see player_record_checks.h); or not at all (as above).
enum class StoredTextReading { AsWritten, Corrected, Unreadable };

// ReadStoredText, saying how the text read.
StoredTextReading ReadCheckedStoredText(PlayerData& data, PlayerDataKey key, std::string_view text);
