#pragma once

#include <vector>

#include "board/stage_definition.h"
#include "engine/scene/scene.h"

class TileComponent;

// The object tree of a stage, built from its file's definition: a root holding the StageController, a
// board with one object per tile at its cell (turned to its direction, with its body, effects and
// hazard), the cherries and dekos, and the billboard. The root is created inactive: StageController::Init
// sets it up and leaves it hidden.
engine::Prefab BuildStagePrefab(const StageDefinition& stage);

// The tiles of a stage as children of `board`, each at its cell with its body, effects, hazard and link,
// in the order of the definition's tiles. The title stage builds its board from this too.
std::vector<TileComponent*> BuildBoardTiles(engine::GameObject& board, const StageDefinition& stage);
