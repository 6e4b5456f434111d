#include "board/title_stage_file.h"

#include "engine/assets/assets.h"

StageParse LoadTitleStage() {
    const auto text = engine::Assets::ReadText(kTitleStageFile);
    if (!text) return {std::nullopt, {{kTitleStageFile, 0, "cannot be read"}}};
    return ParseStage(*text, kTitleStageFile);
}
