#pragma once

#include <filesystem>
#include <string>

#include "backend/game_backend_core.h"
#include "backend/records.h"
#include "backend/result.h"

namespace backend {

// Loads the seed folder (see LoadTitleSeed) and brings the stored title up to it three ways (see
// GameBackendCore::UpdateTitle): the operator's edits stay, values still as last seeded take the new seed.
Result<TitleUpdateReport> UpdateTitleFromFolder(GameBackendCore& core, const std::filesystem::path& folder);

// What an update did, one line per kind of change, for the operator: "title data updated from the
// seed: PublisherDataV2".
std::string DescribeTitleUpdate(const TitleUpdateReport& report);

}  // namespace backend
