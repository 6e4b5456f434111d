#pragma once

#include <optional>

#include "board/stage_definition.h"
#include "engine/scene/scene.h"

// The title stage's template, which the stages controller makes once at start-up:
//
//     TitleStage        TitleStageController (its only behaviour, so the stages controller finds it)
//       Title           the snowfield the board stands on (the game's name is on the title screen)
//       Board           the tiles of `board`; the show uses its first spawn point and first end point
//       Zeros           `zeroCount` zeros made from `zeroAsset`, hidden until they drop in
//
// The root is made inactive; TitleStageController::Init sets it up and leaves it hidden.
engine::Prefab BuildTitleStagePrefab(const StageDefinition& board, const engine::Prefab& zeroAsset,
                                     int zeroCount = 3);

// The template built from the shipped board (TitleStage.stage). When that file is missing or broken,
// every fault is logged and there is none: the game then runs without a title stage.
std::optional<engine::Prefab> LoadTitleStagePrefab(const engine::Prefab& zeroAsset);
