#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/stage_definition.h"
#include "data/load_error.h"
#include "rules/play_types.h"

// Stage files: one text file per level in the "Stages" folder, the board drawn as a grid of characters.
// The format is explained in docs/stage-format.md.

// The bounds of a stage file: a board wider or longer than a player can follow is no level, and reading
// stays quick for any file. Boards of the game are about 10 cells across; a slide never reaches past
// Config::levelMaxSize (99) cells, and the bound leaves room beyond that.
inline constexpr int kMaxStageRows = 128;
inline constexpr int kMaxStageColumns = 128;
inline constexpr std::size_t kMaxStageFileBytes = std::size_t{256} * 1024;

struct StageParse {
    std::optional<StageDefinition> stage;  // set exactly when `errors` is empty
    std::vector<LoadError> errors;
};

// Reads one stage file. Every fault found is reported with the file and line; nothing is guessed. A file
// beyond the bounds above, or that is not UTF-8 text, is refused whole. Reading takes time in proportion
// to the file.
StageParse ParseStage(std::string_view text, const std::string& fileName,
                      LevelID levelID = LevelID::Level001);

struct StagesLoad {
    // The stages that read without fault; the i-th file of the folder is level i, whatever came before.
    std::vector<StageDefinition> stages;
    std::vector<LoadError> errors;
    // Every stage file found, read well or not.
    std::size_t fileCount = 0;
};

// Reads every ".stage" file of Config::stagesResourcesPath in file-name order. The game must not start
// with any error: the file order alone says which level a stage is, so a missing stage would shift the
// levels behind it.
StagesLoad LoadStages();

// The stages and the level data must describe the same levels: one stage per level data file.
std::optional<LoadError> CheckStageCount(std::size_t stageFileCount, int levelCount);
