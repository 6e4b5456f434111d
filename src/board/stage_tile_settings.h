#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/stage_definition.h"

struct TileSettings {
    // The cell that the tile's child link names, resolved once the whole board is known.
    std::optional<std::pair<int, int>> childCell;
    // What is wrong, one message per fault; the tile is not to be used when there is any.
    std::vector<std::string> errors;
};

// Reads the key=value settings of a legend line onto `tile`, whose type is already set. Every setting
// has its default in the tile as it comes in; the parts that depend on the tile's type (trapdoors, their
// usesType) are set here too, so an entry without settings is complete.
TileSettings ApplyTileSettings(const std::vector<std::string_view>& settings, TileDefinition& tile);
