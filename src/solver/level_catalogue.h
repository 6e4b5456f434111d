#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/stage_definition.h"
#include "data/level_data.h"
#include "data/load_error.h"

// One level as its two files describe it.
struct CataloguedLevel {
    StageDefinition stage;
    LevelData levelData;
    std::string levelDataFile;
};

// Every level of the assets folder, with every fault of its files. A level whose stage or level data
// did not load is left out, and its fault is in `errors`.
struct LevelCatalogue {
    std::vector<CataloguedLevel> levels;
    std::vector<LoadError> errors;
    // The shipped title data's health lost per second on the first and on the last level; none when the
    // title data cannot be read or lacks it (an error says which).
    std::optional<std::array<float, 2>> heatRange;
    // How many levels the game counts (the level data files), which sets each level's heat rate.
    int levelCount = 0;

    // The zeros' health lost per second on ordinary floor in the level at `index`, as the game computes
    // it from the heat range; 0 without a heat range.
    float LevelHeat(int index) const;
};

// Reads the stages, the level data, the title stage and the title data from the assets folder the engine
// is given.
LevelCatalogue LoadLevelCatalogue();
