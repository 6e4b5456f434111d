#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "board/stage_definition.h"
#include "data/load_error.h"
#include "engine/scene/scene.h"
#include "rules/play_types.h"
#include "ui/base_behaviour.h"

class Level;
class StageController;
class TitleStageController;
struct PlayerLevelData;

// The stages of the game: it loads every stage file once, creates a level's stage the first time it is
// needed and keeps it, shows and hides the stages, and knows the one shown now. It also holds the title
// stage shown behind the menus.
class StagesController : public BaseBehaviour {
public:
    // Set in the scene: the title stage's template, whose root component is its controller.
    std::optional<engine::Prefab> titleStageAsset;

    // Once at start-up: creates the title stage and loads every stage file. Every fault is logged and
    // kept in LoadErrors(): the game must not start with any, since a stage left out would shift the
    // levels behind it.
    void Init() override;
    // Creates the level's stage in advance, hidden (at boot, for the player's current level).
    void Init(const Level& level);
    using BaseBehaviour::Show;
    // Shows the level's stage, creating it on first use, and makes it the current stage. The stage shown
    // before is not hidden here. A level without a stage shows nothing and leaves no current stage.
    void Show(Level& level, const PlayerLevelData& playerLevelData);
    // Hides the title stage and every created stage; no stage is current afterwards.
    void Hide() override;

    StageController* CurrentStageController() const { return currentStageController; }
    ::TitleStageController* TitleStageController() const { return titleStageController; }
    const std::vector<LoadError>& LoadErrors() const { return loadErrors; }
    // Every stage file found, read well or not: to be matched against the level data (CheckStageCount).
    std::size_t StageFileCount() const { return stageFileCount; }
    // The stage files read without fault, in file order; each knows its level by its place in the folder.
    const std::vector<StageDefinition>& StageAssets() const { return stageAssets; }
    // The stages created so far, in creation order.
    const std::vector<StageController*>& StagesControllers() const { return stagesControllers; }

private:
    StageController* FindStageController(LevelID levelID) const;
    StageController* InstantiateStageController(LevelID levelID);

    std::vector<StageDefinition> stageAssets;
    std::vector<LoadError> loadErrors;
    std::size_t stageFileCount = 0;
    ::TitleStageController* titleStageController = nullptr;
    std::vector<StageController*> stagesControllers;
    StageController* currentStageController = nullptr;
};
