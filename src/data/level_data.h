#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "data/load_error.h"
#include "rules/play_types.h"

// What the menus and the camera know of a level besides its board, read from its file in "LevelData".
struct LevelData {
    LevelID levelID = LevelID::Level001;
    // Shown on the level's panel and, one character per slot, in the title when the level starts.
    std::string displayName;
    // [lowest corner, highest corner] of the camera's travel in world coordinates; only x and z count.
    // Fewer than two corners: the camera does not move.
    std::vector<glm::vec3> cameraBounds;
    // Cherries needed over the whole game before this level can be started.
    int minCherries = 0;

    bool HasCameraMovement() const { return cameraBounds.size() > 1; }
    // The level's number followed by the masculine ordinal sign: "1º" for Level001.
    std::string DisplayName() const;
    // The localization key of the level's name, which its board's sign and its opening title show:
    // "Stage.Level012". `displayName` holds the English name for whoever reads the file.
    static std::string NameKey(LevelID levelID);
};

struct LevelDataParse {
    std::optional<LevelData> levelData;  // set exactly when `errors` is empty
    std::vector<LoadError> errors;
    // Where "levelID" is written (1 when it is missing), for faults found across files.
    int levelIDLine = 1;
};

// Reads one level data file: a JSON object with the fields above ("levelID" as a name, "Level001", or as
// its number, 0). Unknown names are ignored, missing ones keep their defaults; a field of the wrong kind
// is an error naming the file, the line and the field.
LevelDataParse ParseLevelData(std::string_view text, const std::string& fileName);
