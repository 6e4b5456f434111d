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

// The most an outbox holds, and so the most that is read of its file: beyond it a file is not one the game
// wrote.
constexpr std::size_t MaxOutboxEntries = 2000;
constexpr std::size_t MaxOutboxBytes = 4u << 20u;

struct OutboxFileRead {
    std::vector<OutboxEntry> entries;
    // An entry the game cannot send, as it stood in the file, and why (naming the file and the entry).
    struct SetAside {
        std::string json;
        std::string problem;
    };
    // Every entry that could not be taken; the ones beside it were.
    std::vector<SetAside> setAside;
    // What is wrong with the file as a whole, naming it (it cannot be opened, is not a plain file, is past
    // the bound, is not an outbox): then no entry was taken. Empty when it was read or did not exist.
    std::string error;
};

// outbox.json in the player's data folder:
//   {"entries":[{"playerId":"…","data":{"UserData":"…"}},
//               {"playerId":"…","currency":{"operation":"add","code":"CO","amount":15,"transactionId":"…"}}]}
// An entry with both data and a currency change (no version of the game writes one) is read as the two
// changes, the data first. A currency change that repeats an earlier one's transaction id with another
// operation, code or amount is set aside: the backend would answer it with the earlier change's reply. A
// repeat of the very same change is read once.
//
// Never blocks and never reads past MaxOutboxBytes: a FIFO, a device or a folder in the file's place is
// an error, not an endless read.
OutboxFileRead ReadOutboxFile(const std::filesystem::path& file);

// Moves `file` aside, to the first free name of `file`.damaged, `file`.damaged-2, …; returns the new
// name, or an empty path when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file);

// The entries set aside, kept in a file of their own beside the outbox in the same format (each as it
// stood), so whoever looks into them later still has them; returns that file, or an empty path.
std::filesystem::path KeepSetAside(const std::filesystem::path& file,
                                   const std::vector<OutboxFileRead::SetAside>& setAside);

// Replaces the file whole, durably: written beside it, synced to the disk, renamed over it and the folder
// synced, so a crash or a power cut leaves either the old file or the new one. No entries: the file goes.
// Returns what went wrong, or an empty text.
std::string WriteOutboxFile(const std::filesystem::path& file, const std::vector<OutboxEntry>& entries);
