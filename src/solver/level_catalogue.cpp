#include "solver/level_catalogue.h"

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "board/stage_file.h"
#include "board/title_stage_file.h"
#include "data/config.h"
#include "data/data_system.h"
#include "engine/assets/assets.h"

namespace {

std::string TitleDataFile() {
    return (std::filesystem::path("Backend") / "TitleData" /
            ("PublisherData" + Config::publisherDataVersion + ".json"))
        .generic_string();
}

std::optional<std::array<float, 2>> ReadHeatRange(std::vector<LoadError>& errors) {
    const std::string file = TitleDataFile();
    const auto text = engine::Assets::ReadText(file);
    if (!text) {
        errors.push_back({file, 0, "cannot be read"});
        return std::nullopt;
    }
    const auto record = nlohmann::json::parse(*text, nullptr, false);
    const auto field = record.is_object() ? record.find("heatRange") : record.end();
    if (!record.is_object() || field == record.end() || !field->is_array() || field->size() != 2 ||
        !(*field)[0].is_number() || !(*field)[1].is_number()) {
        errors.push_back({file, 0,
                          "\"heatRange\" must be two numbers: health lost per second on the first "
                          "and on the last level"});
        return std::nullopt;
    }
    return std::array<float, 2>{(*field)[0].get<float>(), (*field)[1].get<float>()};
}

// The file each level's data came from, for messages about it.
std::map<LevelID, std::string> LevelDataFiles() {
    std::map<LevelID, std::string> files;
    for (const auto& file : engine::Assets::ListFolder(Config::levelDataResourcesPath, ".json")) {
        const auto text = engine::Assets::ReadText(file);
        if (!text) continue;
        const auto parse = ParseLevelData(*text, file.generic_string());
        if (parse.levelData) files.emplace(parse.levelData->levelID, file.generic_string());
    }
    return files;
}

}  // namespace

float LevelCatalogue::LevelHeat(int index) const {
    if (!heatRange || levelCount == 0) return 0.0f;
    const float progression = static_cast<float>(index) / static_cast<float>(levelCount);
    return (*heatRange)[0] + ((*heatRange)[1] - (*heatRange)[0]) * progression;
}

LevelCatalogue LoadLevelCatalogue() {
    LevelCatalogue catalogue;
    StagesLoad stages = LoadStages();
    catalogue.errors = stages.errors;
    DataSystem dataSystem;
    const auto dataErrors = dataSystem.Init();
    catalogue.errors.insert(catalogue.errors.end(), dataErrors.begin(), dataErrors.end());
    catalogue.levelCount = dataSystem.levelCount;
    if (dataErrors.empty() && stages.errors.empty()) {
        if (const auto countError = CheckStageCount(stages.fileCount, dataSystem.levelCount))
            catalogue.errors.push_back(*countError);
    }
    // The game does not start without its title stage, so a level tool that passed without it would lie.
    const StageParse title = LoadTitleStage();
    catalogue.errors.insert(catalogue.errors.end(), title.errors.begin(), title.errors.end());
    catalogue.heatRange = ReadHeatRange(catalogue.errors);
    const auto files = LevelDataFiles();
    for (StageDefinition& stage : stages.stages) {
        const LevelData* levelData = dataSystem.GetLevelDataByID(stage.levelID);
        if (!levelData) continue;
        const auto file = files.find(stage.levelID);
        catalogue.levels.push_back({std::move(stage), *levelData,
                                    file == files.end() ? Config::levelDataResourcesPath : file->second});
    }
    return catalogue;
}
