#pragma once

#include <filesystem>

#include "backend/game_backend_core.h"
#include "backend/records.h"
#include "backend/result.h"

namespace backend {

// The title's starting data as files of one folder:
//   currencies.json          {"currencies": [{"code": "LV", "initialBalance": 5,
//                                             "recharge": {"intervalSeconds": 1800, "max": 5}},
//                                            {"code": "CO", "initialBalance": 0}]}
//   TitleData/<key>.json     one file per title-data key; the key is the file name without ".json",
//                            the value is the file's JSON text without its surrounding white space.
// currencies.json is required, TitleData/ is not; other files are ignored. A field the format does
// not know is an error, so a misspelt name is caught instead of falling back to a default.
// Errors name the file and the field at fault.
Result<TitleSeed> LoadTitleSeed(const std::filesystem::path& folder);

// Loads the folder and seeds the core with it: entries the store lacks are added, stored ones kept.
Result<SeedReport> SeedTitleFromFolder(GameBackendCore& core, const std::filesystem::path& folder);

}  // namespace backend
