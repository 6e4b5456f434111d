#pragma once

#include "data/data_system.h"
#include "support/scoped_assets.h"

// A level catalogue of `levelCount` levels for one test, in place of the game's own.
class ScopedLevelCatalogue {
public:
    explicit ScopedLevelCatalogue(int levelCount) {
        assets.Write("DataSystem.json", "{}");
        DataSystem::Delete();
        DataSystem::Instance()->levelCount = levelCount;
    }
    ~ScopedLevelCatalogue() { DataSystem::Delete(); }
    ScopedLevelCatalogue(const ScopedLevelCatalogue&) = delete;
    ScopedLevelCatalogue& operator=(const ScopedLevelCatalogue&) = delete;

private:
    ScopedAssets assets;
};
