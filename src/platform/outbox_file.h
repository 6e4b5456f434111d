#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"

// One change the backend has not yet confirmed: a write of player data, or a currency change.
struct OutboxEntry {
    enum class Kind { PlayerData, AddCurrency, SubtractCurrency };

    Kind kind = Kind::PlayerData;
    // The player the change belongs to.
    std::string playerId;
    // PlayerData: key to text, in the order written.
    engine::OrderedMap<std::string> data;
    // The currencies.
    std::string currencyCode;
    int amount = 0;
    std::string transactionId;

    bool operator==(const OutboxEntry&) const = default;
};

struct OutboxFileRead {
    std::vector<OutboxEntry> entries;
    // What is wrong with the file, naming it; empty when it was read whole or did not exist.
    std::string error;
};

// outbox.json in the player's data folder:
//   {"entries":[{"playerId":"…","data":{"UserData":"…"}},
//               {"playerId":"…","currency":{"operation":"add","code":"CO","amount":15,"transactionId":"…"}}]}
OutboxFileRead ReadOutboxFile(const std::filesystem::path& file);

// Replaces the file whole, durably: written beside it, synced to the disk, renamed over it and the folder
// synced, so a crash or a power cut leaves either the old file or the new one. No entries: the file goes.
// Returns what went wrong, or an empty text.
std::string WriteOutboxFile(const std::filesystem::path& file, const std::vector<OutboxEntry>& entries);
