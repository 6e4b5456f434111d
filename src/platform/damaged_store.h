#pragma once

#include <filesystem>

#include "backend/game_backend_core.h"
#include "backend/title_update.h"

// The two mends of a damaged store on this device, each told to the log, and to the player where they
// lose something. Nobody else could mend the store, and "Try again" cannot.

// Puts back from `seedFolder` each title-data text of `store` that `fault` refuses (every text must be JSON
// when `fault` is empty), with a warning naming the key: the player's records stay as they are.
void RepairTitleData(backend::GameBackendCore& core, const std::filesystem::path& store,
                     const std::filesystem::path& seedFolder, const backend::TitleDataFault& fault);

// Has the fresh store at `store` take over the account of the store moved aside, and every record of it
// that still reads, and tells the player what was kept ("Fresh Start").
void TakeOverFromMovedAside(backend::GameBackendCore& core, const std::filesystem::path& store,
                            const backend::MovedAsideStore& movedAside);
