#include "board/vfx_system.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/level_controller.h"
#include "board/stage_controller.h"
#include "board/stages_controller.h"
#include "board/tile_component.h"
#include "board/tile_vfx_controller.h"
#include "data/level_data.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "play/level.h"
#include "services/player_level_data.h"
#include "src/board/fake_zeros.h"
#include "src/vector_printing.h"
#include "support/scoped_assets.h"
#include "ui/on_enable_scale_behaviour.h"

void FakeZerosController::Show(Play&, const std::vector<TileComponent*>& spawnPoints) {
    calls->push_back("zeros.Show");
    shownSpawnPoints.clear();
    for (const TileComponent* tile : spawnPoints) shownSpawnPoints.push_back(tile->Position());
}

namespace {

using Cell = std::pair<int, int>;

// The level as the play sees it: the stages controller, the effects system and one selected zero.
class ValidTilesTest : public testing::Test {
protected:
    ValidTilesTest() { scene.MakeCurrent(); }

    StageController& ShowLevel(const std::string& stageText) {
        assets.Write("Stages/Level001.stage", stageText);
        engine::GameObject& root = scene.CreateObject("Level");
        level = &root.AddComponent<LevelController>();
        level->stagesController = &root.CreateChild("Stages").AddComponent<StagesController>();
        level->vfxSystem = &root.CreateChild("Effects").AddComponent<VFXSystem>();
        zeros.calls = &calls;
        zeros.zeros.resize(1);
        camera.calls = &calls;
        level->zerosController = &zeros;
        level->cameraController = &camera;
        level->Init();
        game.play.currentZeroID = ZeroID::Zero01;
        level->Show(game, LevelData{}, PlayerLevelData{});
        return *level->stagesController->CurrentStageController();
    }

    void Frame() {
        level->vfxSystem->ShowValidTiles();
        scene.AdvanceFrame(1.0f / 60.0f);
    }

    // The cells whose marker is shown or on its way.
    std::set<Cell> Marked() const {
        std::set<Cell> cells;
        for (const TileComponent* tile : level->stagesController->CurrentStageController()->tiles)
            if (tile->vfxController && tile->vfxController->isValid)
                cells.insert({static_cast<int>(tile->Position().x), static_cast<int>(tile->Position().z)});
        return cells;
    }

    ScopedAssets assets;
    engine::Scene scene;
    std::vector<std::string> calls;
    FakeZerosController zeros;
    FakeCameraController camera;
    LevelController* level = nullptr;
    Level game;
};

// The zero rests at 2,2. Up ends on the end point, Down on the intersection, Right at the trapdoor,
// Left at the edge of the board.
constexpr const char* kCross =
    "|  E\n"
    "|  .\n"
    "|..S.T.\n"
    "|  +\n"
    "|  .\n";

TEST_F(ValidTilesTest, ARestingZeroMarksTheFourLinesUpToWhereTheyEnd) {
    const struct {
        const char* name;
        bool trapdoorUsed;
        std::set<Cell> marked;
    } cases[] = {
        {"a used trapdoor ends its line unmarked", true, {{1, 2}, {0, 2}, {3, 2}, {2, 3}, {2, 1}, {2, 0}}},
        {"an unused trapdoor is crossed",
         false,
         {{1, 2}, {0, 2}, {3, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 1}, {2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageController& stage = ShowLevel(kCross);
        game.play.board.SetUsed(stage.GetTileByPosition({2, 0, 4})->BoardIndex(), c.trapdoorUsed);
        zeros.zeros[0].position = {2, 0, 2};
        Frame();
        EXPECT_EQ(Marked(), c.marked);
        Frame();
        for (const TileComponent* tile : stage.tiles) {
            const BaseBehaviour& icon = *tile->vfxController->isValidIcon;
            const bool seen = icon.IsActive() && icon.GetTransform().localScale.x > 0.0f;
            EXPECT_EQ(seen, tile->vfxController->isValid) << "the marker pops in a frame later";
        }
        level->Hide();
    }
}

TEST_F(ValidTilesTest, HiddenTilesAndGapsEndALineBeforeThem) {
    StageController& stage = ShowLevel("|S..H..\n|E\n");
    stage.GetTileByPosition({0, 0, 3})->GetGameObject().SetActive(false);
    zeros.zeros[0].position = {0, 0, 0};
    Frame();
    EXPECT_EQ(Marked(), (std::set<Cell>{{0, 1}, {0, 2}, {1, 0}}));
}

TEST_F(ValidTilesTest, TheMarkersGoTheFirstFrameTheZeroLeavesItsTileAndComeBackAtTheNextRest) {
    ShowLevel(kCross);
    zeros.zeros[0].position = {2, 0, 2};
    Frame();
    ASSERT_FALSE(Marked().empty());
    zeros.zeros[0].isInTargetPosition = false;
    zeros.zeros[0].position = {2, 0, 2.1f};
    Frame();
    EXPECT_TRUE(Marked().empty());
    Frame();
    EXPECT_TRUE(Marked().empty());

    zeros.zeros[0].isInTargetPosition = true;
    zeros.zeros[0].position = {2, 0, 5};
    Frame();
    EXPECT_EQ(Marked(), (std::set<Cell>{{2, 4}, {2, 3}, {2, 2}, {2, 1}, {2, 0}}));
}

TEST_F(ValidTilesTest, WithoutASelectedZeroNothingIsMarked) {
    ShowLevel(kCross);
    game.play.currentZeroID = ZeroID::None;
    zeros.zeros[0].position = {2, 0, 2};
    Frame();
    EXPECT_TRUE(Marked().empty());
}

TEST_F(ValidTilesTest, TheLevelIsSetUpShownAndHiddenInItsOrder) {
    ShowLevel("|S.S\n|E E\n");
    EXPECT_EQ(calls, (std::vector<std::string>{"zeros.Init", "camera.Init", "zeros.Show", "camera.Show"}));
    EXPECT_EQ(zeros.shownSpawnPoints, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 2}}));
    EXPECT_EQ(camera.followed, &zeros.zeros[0]);
    EXPECT_EQ(level->vfxSystem->level, &game);

    calls.clear();
    level->Hide();
    EXPECT_EQ(calls, (std::vector<std::string>{"zeros.Hide"}));
    EXPECT_EQ(level->stagesController->CurrentStageController(), nullptr);
    EXPECT_TRUE(level->IsActive());

    calls.clear();
    level->Init(game);
    EXPECT_EQ(calls, (std::vector<std::string>{"zeros.Init(level)"}));
}

}  // namespace
