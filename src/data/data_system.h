#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/level_data.h"
#include "data/load_error.h"
#include "ui/singleton_data_asset.h"

// The level list: every level data file, loaded once at start-up. Stored among the assets as
// "DataSystem.json"; the levels themselves come from the files of Config::levelDataResourcesPath.
class DataSystem : public SingletonDataAsset<DataSystem> {
public:
    // In the loader's order (file-name order); each record carries its own levelID.
    std::vector<LevelData> levelsData;
    int levelCount = 0;

    // None when the asset is missing or is not a JSON object.
    static std::unique_ptr<DataSystem> LoadFromResources(const std::string& resourceName);

    // Loads every level data file. Returns every fault found: a file that cannot be read, a malformed
    // record, a levelID outside the list (with n files the ids are Level001 to the n-th level) or given
    // twice. Faulty files are left out; the game must not start with any fault, since the levels would
    // no longer match their stages.
    [[nodiscard]] std::vector<LoadError> Init();

    // The first record whose levelID is `levelID`, or none.
    const LevelData* GetLevelDataByID(LevelID levelID) const;
    // How far the level stands in the list: 0 for the first, just under 1 for the last.
    float GetProgressionByLevelID(LevelID levelID) const;
    // Every cherry of the game.
    int CherryCount() const;
};
