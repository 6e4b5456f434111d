#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "board/stage_controller.h"
#include "board/stage_file.h"
#include "board/stage_prefab.h"
#include "board/tile_component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "play/play.h"
#include "services/player_level_data.h"

// A scene with one stage built from a stage text, driven frame by frame at 60 frames per second.
class BoardTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    BoardTest() { scene.MakeCurrent(); }

    // Builds, initialises and shows the stage of `text`, as the stages controller does on first use.
    StageController& LoadStage(std::string_view text, LevelID levelID = LevelID::Level001) {
        auto parse = ParseStage(text, "Stages/Test.stage", levelID);
        std::string errors;
        for (const auto& error : parse.errors) errors += error.ToString() + "\n";
        EXPECT_TRUE(parse.stage.has_value()) << errors;
        engine::GameObject& root =
            scene.Instantiate(BuildStagePrefab(parse.stage.value_or(StageDefinition{})));
        stage = root.GetComponent<StageController>();
        stage->Init();
        ShowStage();
        return *stage;
    }

    void ShowStage() { stage->Show(PlayerLevelData{}, play.board); }
    // A new play of the level: the stage hidden and shown again.
    void ReplayStage() {
        stage->Hide();
        ShowStage();
    }

    // The tile laid out at the cell, wherever it stands now.
    template <typename Tile = TileComponent>
    Tile& TileAt(int row, int column) {
        for (TileComponent* tile : stage->tiles)
            if (tile->GetGameObject().Name() == "Tile " + std::to_string(row) + "," + std::to_string(column))
                if (auto* found = dynamic_cast<Tile*>(tile)) return *found;
        ADD_FAILURE() << "no such tile at " << row << "," << column;
        return *dynamic_cast<Tile*>(stage->tiles.front());
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.AdvanceFrame(kFrame);
    }
    // Frames run until `reached` holds, at most `limit`; -1 when it never does.
    template <typename Condition>
    int FramesUntil(int limit, Condition reached) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (reached()) return frame;
        }
        return -1;
    }
    // Advances whole frames until `seconds` more game time has passed.
    void Advance(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    engine::Scene scene;
    // The play the stage is shown for: it keeps the tiles' uses.
    Play play;
    StageController* stage = nullptr;
};
