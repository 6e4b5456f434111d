#include "data/data_system.h"

#include <map>

#include <nlohmann/json.hpp>

#include "data/config.h"
#include "data/enum_names.h"
#include "engine/assets/assets.h"
#include "rules/heat_rules.h"

std::unique_ptr<DataSystem> DataSystem::LoadFromResources(const std::string& resourceName) {
    const auto text = engine::Assets::ReadText(resourceName + ".json");
    if (!text) return nullptr;
    const auto record = nlohmann::json::parse(*text, nullptr, false);
    if (!record.is_object()) return nullptr;
    return std::make_unique<DataSystem>();
}

std::vector<LoadError> DataSystem::Init() {
    std::vector<LoadError> errors;
    std::vector<LevelData> loaded;
    const auto files = engine::Assets::ListFolder(Config::levelDataResourcesPath, ".json");
    std::map<LevelID, std::string> fileOfLevel;
    const int fileCount = static_cast<int>(files.size());
    for (const auto& file : files) {
        const std::string fileName = file.generic_string();
        const auto text = engine::Assets::ReadText(file);
        if (!text) {
            errors.push_back({fileName, 1, "cannot be read"});
            continue;
        }
        auto parse = ParseLevelData(*text, fileName);
        if (!parse.levelData) {
            errors.insert(errors.end(), parse.errors.begin(), parse.errors.end());
            continue;
        }
        const LevelID id = parse.levelData->levelID;
        const int line = parse.levelIDLine;
        if (static_cast<int>(id) >= fileCount) {
            errors.push_back({fileName, line,
                              "levelID " + ToString(id) + " is out of range: with " +
                                  std::to_string(fileCount) +
                                  " level data files the levels are Level001 to " +
                                  ToString(static_cast<LevelID>(fileCount - 1))});
            continue;
        }
        if (const auto other = fileOfLevel.find(id); other != fileOfLevel.end()) {
            errors.push_back(
                {fileName, line, "levelID " + ToString(id) + " is already given by " + other->second});
            continue;
        }
        fileOfLevel.emplace(id, fileName);
        loaded.push_back(std::move(*parse.levelData));
    }
    if (files.empty()) errors.push_back({Config::levelDataResourcesPath, 0, "no level data files (*.json)"});
    levelsData = std::move(loaded);
    levelCount = static_cast<int>(levelsData.size());
    return errors;
}

const LevelData* DataSystem::GetLevelDataByID(LevelID levelID) const {
    for (const LevelData& levelData : levelsData)
        if (levelData.levelID == levelID) return &levelData;
    return nullptr;
}

float DataSystem::GetProgressionByLevelID(LevelID levelID) const {
    return LevelProgression(static_cast<int>(levelID), levelCount);
}

int DataSystem::CherryCount() const { return levelCount * Config::cherriesPerStage; }
