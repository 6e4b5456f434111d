#include "board/stages_controller.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board/collectable_controller.h"
#include "board/stage_controller.h"
#include "board/tile_component.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "platform/localized_text.h"
#include "play/level.h"
#include "screens/title_stage_controller.h"
#include "services/player_level_data.h"
#include "src/vector_printing.h"
#include "support/scoped_assets.h"

namespace {

std::string StageFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Stages/Level%03d.stage", number);
    return name;
}

class StagesControllerTest : public testing::Test {
protected:
    StagesControllerTest() { scene.MakeCurrent(); }

    StagesController& Stages() {
        if (!stages) stages = &scene.CreateObject("Stages").AddComponent<StagesController>();
        return *stages;
    }
    // The level lives as long as the test, as the game's does for the whole run: its play keeps the board
    // of the stage shown.
    StageController* Show(LevelID id) {
        level.id = id;
        Stages().Show(level, PlayerLevelData{});
        return Stages().CurrentStageController();
    }

    Level level;

    ScopedAssets assets;
    engine::Scene scene;
    StagesController* stages = nullptr;
};

TEST_F(StagesControllerTest, TheIthFileIsLevelIAndItsStageIsMadeOnceOnFirstUse) {
    // File-name order, not what the names say: "a" is the first level.
    assets.Write("Stages/b.stage", "|S..E\n");
    assets.Write("Stages/a.stage", "|S.E\n");
    assets.Write("Stages/c.stage", "|SE\n");
    Stages().Init();
    EXPECT_TRUE(Stages().LoadErrors().empty());
    EXPECT_TRUE(Stages().StagesControllers().empty()) << "no stage is made before it is needed";

    StageController* second = Show(LevelID::Level002);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->levelID, LevelID::Level002);
    EXPECT_EQ(second->tiles.size(), 4u) << "the board of b.stage";
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(second->GetGameObject().Parent(), &Stages().GetGameObject());

    EXPECT_EQ(Show(LevelID::Level002), second);
    EXPECT_EQ(Stages().StagesControllers().size(), 1u) << "shown twice, made once";

    StageController* first = Show(LevelID::Level001);
    EXPECT_EQ(first->tiles.size(), 3u);
    EXPECT_TRUE(second->IsActive()) << "showing a stage does not hide the one before";

    Stages().Hide();
    EXPECT_EQ(Stages().CurrentStageController(), nullptr);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
}

TEST_F(StagesControllerTest, AStageMadeInAdvanceWaitsHidden) {
    assets.Write("Stages/Level001.stage", "|S.E\n");
    Stages().Init();
    Level level;
    Stages().Init(level);
    ASSERT_EQ(Stages().StagesControllers().size(), 1u);
    EXPECT_FALSE(Stages().StagesControllers()[0]->IsActive());
    EXPECT_EQ(Stages().CurrentStageController(), nullptr);
    EXPECT_EQ(Show(LevelID::Level001), Stages().StagesControllers()[0]);
    EXPECT_EQ(Stages().StagesControllers().size(), 1u);
}

TEST_F(StagesControllerTest, TheBillboardShowsTheLevelsStageKey) {
    for (int number = 1; number <= 12; ++number) assets.Write(StageFileName(number), "|SE\n");
    Stages().Init();
    StageController* twelfth = Show(LevelID::Level012);
    ASSERT_NE(twelfth, nullptr);
    ASSERT_NE(twelfth->billboard, nullptr);
    EXPECT_EQ(twelfth->billboard->Key(), "Stage.Level012");
    const auto* shown = twelfth->billboard->GetGameObject().GetComponent<engine::Text>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, twelfth->billboard->Text());
}

TEST_F(StagesControllerTest, EveryLoadFaultIsLoggedAndKeptForTheStartUpToStop) {
    assets.Write("Stages/Level001.stage", "|S.E\n");
    assets.Write("Stages/Level002.stage", "|S.Q\n");
    assets.Write("Stages/Level003.stage", "|S..E\n");
    engine::LogCapture log;
    Stages().Init();
    ASSERT_EQ(Stages().LoadErrors().size(), 2u);
    EXPECT_EQ(Stages().StageFileCount(), 3u) << "the broken file counts against the level data";
    EXPECT_EQ(Stages().LoadErrors()[0].ToString(), "Stages/Level002.stage:1: unknown tile 'Q'");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Stages/Level002.stage:1: unknown tile 'Q'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Stages/Level002.stage:1: no end point: a stage needs at least one"));
    // The stage behind the broken one keeps its level.
    StageController* third = Show(LevelID::Level003);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->tiles.size(), 4u);
}

TEST_F(StagesControllerTest, ALevelWithoutAStageShowsNothing) {
    assets.Write("Stages/Level001.stage", "|S.E\n");
    Stages().Init();
    Show(LevelID::Level001);
    engine::LogCapture log;
    EXPECT_EQ(Show(LevelID::Level005), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is no stage for Level005."));
}

TEST_F(StagesControllerTest, TheTitleStageIsMadeHiddenAtStartUpAndHiddenWithTheStages) {
    assets.Write("Stages/Level001.stage", "|S.E\n");
    Stages().titleStageAsset = engine::Prefab{
        "TitleStage", [](engine::GameObject& root) { root.AddComponent<TitleStageController>(); }};
    Stages().Init();
    TitleStageController* title = Stages().TitleStageController();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->IsActive()) << "made from an active template, it is set up hidden";
    title->Show();
    Stages().Hide();
    EXPECT_FALSE(title->IsActive());
}

TEST_F(StagesControllerTest, SpawnAndEndPointsAreListedInReadingOrderByTheirKindAtLoad) {
    // The blinking end point becomes floor later; it is listed as what it was at load.
    assets.Write("Stages/Level001.stage",
                 "legend e EndPoint behaviour=Blinking blinksTo=Regular interval=1\n"
                 "|E.S\n"
                 "|S.e\n"
                 "|..S\n");
    Stages().Init();
    StageController* stage = Show(LevelID::Level001);
    ASSERT_NE(stage, nullptr);
    const auto cells = [](const std::vector<TileComponent*>& tiles) {
        std::vector<glm::vec3> positions;
        positions.reserve(tiles.size());
        for (const TileComponent* tile : tiles) positions.push_back(tile->Position());
        return positions;
    };
    EXPECT_EQ(cells(stage->spawnPoints), (std::vector<glm::vec3>{{0, 0, 2}, {1, 0, 0}, {2, 0, 2}}));
    EXPECT_EQ(cells(stage->endPoints), (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 2}}));
    for (int frame = 0; frame < 90; ++frame) scene.AdvanceFrame(1.0f / 60.0f);
    EXPECT_EQ(stage->GetTileByPosition({1, 0, 2})->type, TileType::Regular);
    EXPECT_EQ(stage->endPoints.size(), 2u);
}

// A stage laid out by hand, for what no stage file can draw: two tiles at one place.
TEST_F(StagesControllerTest, TilesAreFoundByExactPositionAndTheFirstInHierarchyWins) {
    engine::GameObject& root = scene.CreateObject("Stage");
    root.SetActive(false);
    auto& stage = root.AddComponent<StageController>();
    engine::GameObject& outer = root.CreateChild("Outer");
    outer.GetTransform().localPosition = {2, 0, 3};
    auto& first = outer.AddComponent<TileComponent>();
    auto& inner = outer.CreateChild("Inner").AddComponent<TileComponent>();  // at the same place
    engine::GameObject& other = root.CreateChild("Other");
    other.GetTransform().localPosition = {2, 0, 4};
    auto& hidden = other.AddComponent<TileComponent>();
    stage.Init();
    ASSERT_EQ(stage.tiles, (std::vector<TileComponent*>{&first, &inner, &hidden}));
    PlayBoard board;
    stage.Show(PlayerLevelData{}, board);
    EXPECT_TRUE(first.Equals(inner));

    other.SetActive(false);
    const struct {
        glm::vec3 position;
        TileComponent* expected;
    } cases[] = {
        {{2, 0, 3}, &first},     {{2, 0, 4}, &hidden},  {{2, 0, 3.0001f}, nullptr},
        {{2, 0.5f, 3}, nullptr}, {{-1, 0, 0}, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stage.GetTileByPosition(c.position), c.expected)
            << c.position.x << "," << c.position.y << "," << c.position.z;
}

TEST_F(StagesControllerTest, ShowingAStageBringsBackEveryTileAndCollectable) {
    assets.Write("Stages/Level001.stage",
                 "legend h Regular doesHide=yes\n"
                 "|ShE\n"
                 "collectable Cherry Collectable001 0,1\n");
    Stages().Init();
    StageController* stage = Show(LevelID::Level001);
    ASSERT_EQ(stage->collectables.size(), 1u);
    TileComponent* vanishing = stage->GetTileByPosition({0, 0, 1});
    vanishing->GetGameObject().SetActive(false);
    stage->collectables[0]->Hide();
    Stages().Hide();
    EXPECT_FALSE(stage->collectables[0]->IsActive());
    Show(LevelID::Level001);
    EXPECT_TRUE(vanishing->IsActive());
    EXPECT_TRUE(stage->collectables[0]->IsActive());
}

}  // namespace
