#pragma once

#include "board/stage_file.h"

// The title stage's board: a stage file of its own, "TitleStage.stage" at the top of the assets, in the
// format of the level stages. Its show uses the first spawn point and the first end point.
inline constexpr const char* kTitleStageFile = "TitleStage.stage";

// Reads the title stage's board; a missing or broken file is reported with the file and line.
StageParse LoadTitleStage();
