#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/clock.h"
#include "backend/recharge.h"
#include "backend/records.h"

namespace backend::sqlite {

// The player's rows that still read cleanly in a damaged store file, each as it was written there.
struct SalvagedRecords {
    struct Account {
        std::int64_t id = 0;
        std::string playerId;
        std::string customId;
        TimePoint createdAt{};
    };
    struct PlayerData {
        std::int64_t account = 0;
        std::string key;
        std::string value;
        TimePoint updatedAt{};
    };
    struct Balance {
        std::int64_t account = 0;
        std::string code;
        StoredBalance stored;
    };
    struct Transaction {
        std::int64_t account = 0;
        std::string transactionId;
        CurrencyChange change;
        TimePoint createdAt{};
    };

    std::vector<Account> accounts;
    std::vector<PlayerData> playerData;
    std::vector<Balance> balances;
    std::vector<Transaction> transactions;
    // What could not be read, one line each: "the table balances cannot be read whole (...)".
    std::vector<std::string> lost;
};

// Reads the accounts, player data, balances and currency transactions of `damagedFile` that still read,
// from a copy made beside it and removed afterwards: the damaged file itself is never opened, so it stays
// byte for byte as it was. Each table is read from both ends, so that damage in its middle loses only the
// rows there. Never throws: what cannot be read is named in `lost`.
SalvagedRecords SalvageRecords(const std::filesystem::path& damagedFile);

}  // namespace backend::sqlite
