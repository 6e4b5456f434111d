#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/game_backend_core.h"
#include "backend/records.h"
#include "backend/result.h"

namespace backend {

// Loads the seed folder (see LoadTitleSeed) and brings the stored title up to it three ways (see
// GameBackendCore::UpdateTitle): the operator's edits stay, values still as last seeded take the new seed.
Result<TitleUpdateReport> UpdateTitleFromFolder(GameBackendCore& core, const std::filesystem::path& folder);

// Why a stored title-data text cannot be used, or none when it can.
using TitleDataFault =
    std::function<std::optional<std::string>(const std::string& key, const std::string& text)>;

// One title-data text put back to the seed's because the stored one could not be used.
struct TitleDataRepair {
    std::string key;
    std::string fault;
};

// Puts back the seed's text of every title-data key whose stored text `fault` refuses, when the seed's own
// text passes; other keys, and the players' records, are left as they are. For a store with nobody to
// mend it (the one on a player's device): on a server a text the seed does not give is the operator's.
Result<std::vector<TitleDataRepair>> RepairTitleDataFromFolder(GameBackendCore& core,
                                                               const std::filesystem::path& folder,
                                                               const TitleDataFault& fault);

// What an update did, one line per kind of change, for the operator: "title data updated from the
// seed: PublisherDataV2".
std::string DescribeTitleUpdate(const TitleUpdateReport& report);

}  // namespace backend
