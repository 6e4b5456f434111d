#include "board/stages_controller.h"

#include <utility>

#include "board/stage_controller.h"
#include "board/stage_file.h"
#include "board/stage_prefab.h"
#include "data/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "play/level.h"
#include "screens/title_stage_controller.h"
#include "services/player_level_data.h"

void StagesController::Init() {
    if (titleStageAsset) {
        engine::GameObject& title = GetScene().Instantiate(*titleStageAsset, &GetGameObject());
        titleStageController = title.GetComponent<::TitleStageController>();
        if (titleStageController)
            titleStageController->Init();
        else
            engine::Log::Error("The title stage \"" + title.Name() +
                               "\" has no title stage controller at its root.");
    }
    // The loader numbers the stages by their place in the folder: the i-th file is level i.
    StagesLoad load = LoadStages();
    stageAssets = std::move(load.stages);
    loadErrors = std::move(load.errors);
    stageFileCount = load.fileCount;
    for (const LoadError& error : loadErrors) engine::Log::Error(error.ToString());
    stagesControllers.clear();
}

void StagesController::Init(const Level& level) {
    if (!FindStageController(level.id)) InstantiateStageController(level.id);
}

void StagesController::Show(Level& level, const PlayerLevelData& playerLevelData) {
    StageController* stage = FindStageController(level.id);
    if (!stage) stage = InstantiateStageController(level.id);
    if (stage) stage->Show(playerLevelData, level.play.board);
    currentStageController = stage;
}

void StagesController::Hide() {
    if (titleStageController) titleStageController->Hide();
    for (StageController* stage : stagesControllers) stage->Hide();
    currentStageController = nullptr;
}

StageController* StagesController::FindStageController(LevelID levelID) const {
    for (StageController* stage : stagesControllers)
        if (stage->levelID == levelID) return stage;
    return nullptr;
}

StageController* StagesController::InstantiateStageController(LevelID levelID) {
    for (const StageDefinition& asset : stageAssets) {
        if (asset.levelID != levelID) continue;
        engine::GameObject& root = GetScene().Instantiate(BuildStagePrefab(asset), &GetGameObject());
        StageController* stage = root.GetComponent<StageController>();
        stage->Init();
        stagesControllers.push_back(stage);
        return stage;
    }
    engine::Log::Error("There is no stage for " + ToString(levelID) + ".");
    return nullptr;
}
