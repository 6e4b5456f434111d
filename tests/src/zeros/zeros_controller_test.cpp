#include "zeros/zeros_controller.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "input/swipe_data.h"
#include "src/zeros/play_fixture.h"

namespace {

class ZerosControllerTest : public PlayFixture {
public:
    ZerosControllerTest() { driver->appliesHeat = false; }

    std::vector<std::string> PanelIDs() const {
        std::vector<std::string> ids;
        for (ZeroController* zero : zeros->zeroControllers) ids.push_back(zero->touchPanelController->id);
        return ids;
    }
};

TEST_F(ZerosControllerTest, BootMakesTwoZerosAndAOneZeroStageUsesTheFirst) {
    EXPECT_EQ(PanelIDs(), (std::vector<std::string>{"Zero01", "Zero02"}));
    EXPECT_FALSE(zeros->IsActive());
    LoadStage("|S.E\n");
    EXPECT_TRUE(ZeroAt(0).IsActive());
    EXPECT_FALSE(ZeroAt(1).IsActive());
    ASSERT_EQ(level.play.zeros.size(), 1u);
    EXPECT_EQ(level.play.zeros[0], &ZeroAt(0).zero);
    EXPECT_EQ(level.play.zeros[0]->id, ZeroID::Zero01);
    EXPECT_EQ(level.play.currentZeroID, ZeroID::Zero01);
}

TEST_F(ZerosControllerTest, AThreeZeroStageAddsExactlyZero03) {
    LoadStage("|S.E\n|S.E\n|S.E\n");
    EXPECT_EQ(PanelIDs(), (std::vector<std::string>{"Zero01", "Zero02", "Zero03"}));
    ASSERT_EQ(level.play.zeros.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(level.play.zeros[static_cast<std::size_t>(i)], &ZeroAt(i).zero);
        EXPECT_EQ(ZeroAt(i).zero.id, static_cast<ZeroID>(i));
        EXPECT_EQ(ZeroAt(i).Position(), glm::vec3(i, 0, 0));  // in the order of the spawn points
    }
}

TEST_F(ZerosControllerTest, ItsZerosPanelsReportTheirTapsAndSwipesAsTheirZeros) {
    std::vector<ZeroID> tapped;
    std::vector<std::pair<ZeroID, Direction>> swiped;
    const engine::ScopedConnection onTap =
        zeros->ZeroTapped().Connect([&](ZeroID id) { tapped.push_back(id); });
    const engine::ScopedConnection onSwipe = zeros->ZeroSwiped().Connect(
        [&](ZeroID id, const SwipeData& swipe) { swiped.emplace_back(id, swipe.WorldDirection()); });
    // Zero03 joins the pool for this stage: its panel reports as well as those made at boot.
    LoadStage("|S.E\n|S.E\n|S.E\n");
    // The panels switch on once the zeros have landed and can be chosen.
    ASSERT_TRUE(AdvanceUntil([&] {
        for (int i = 0; i < 3; ++i)
            if (!ZeroAt(i).touchPanelController->GetGameObject().ActiveInHierarchy()) return false;
        return true;
    }));
    ZeroAt(2).touchPanelController->Tap({0, 0});
    ZeroAt(0).touchPanelController->Tap({0, 0});
    ZeroAt(1).touchPanelController->Drag(ScreenDirectionOf(Direction::Left) * 100.0f);
    EXPECT_EQ(tapped, (std::vector<ZeroID>{ZeroID::Zero03, ZeroID::Zero01}));
    EXPECT_EQ(swiped, (std::vector<std::pair<ZeroID, Direction>>{{ZeroID::Zero02, Direction::Left}}));
}

TEST_F(ZerosControllerTest, ReplayingAStageReusesTheSameZerosAtFullHealth) {
    LoadStage("|S.E\n|S.E\n");
    const std::vector<ZeroController*> first = zeros->zeroControllers;
    ZeroAt(0).zero.health.SetValue(12.0f);
    ZeroAt(1).zero.movesCount = 4;
    LoadStage("|S.E\n|S.E\n");
    EXPECT_EQ(zeros->zeroControllers, first);
    EXPECT_EQ(ZeroAt(0).zero.health.value, 100.0f);
    EXPECT_EQ(ZeroAt(1).zero.movesCount, 0);
    EXPECT_EQ(ZeroAt(1).zero.id, ZeroID::Zero02);
}

TEST_F(ZerosControllerTest, AZeroHomeIsHiddenButStaysInThePlayUntilTheNextShow) {
    LoadStage("|S.E\n|S.E\n");
    Select(0);
    Swipe(Direction::Right);
    ASSERT_TRUE(AdvanceUntil([&] { return !ZeroAt(0).IsActive(); }));
    EXPECT_EQ(level.play.zeros.size(), 2u);
    EXPECT_TRUE(ZeroAt(0).zero.isInEndPoint);

    zeros->Hide();
    EXPECT_FALSE(zeros->IsActive());
    EXPECT_FALSE(ZeroAt(1).IsActive());
}

TEST(ZerosControllerAssetTest, AZeroAssetWithoutAZeroControllerIsLoggedAndSpawnsNothing) {
    engine::Scene scene;
    ZerosController& zeros = scene.CreateObject("Zeros").AddComponent<ZerosController>();
    zeros.zeroAsset = {"Pebble", nullptr};
    zeros.Init();
    Level level;
    engine::LogCapture log;
    zeros.Init(level);
    EXPECT_TRUE(zeros.zeroControllers.empty());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>(2, "The zero asset \"Pebble\" has no ZeroController at its root.")));
}

}  // namespace
