#include "screens/title_stage_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/stages_controller.h"
#include "board/tile_component.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "screens/title_stage_prefab.h"
#include "zeros/zero_controller.h"
#include "zeros/zero_prefab.h"
#include "zeros/zero_states.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string StateOf(ZeroController& zero) {
    if (zero.IsCurrentState<ZeroStates::SpawnState>()) return "spawn";
    if (zero.IsCurrentState<ZeroStates::MoveState>()) return "slide";
    if (zero.IsCurrentState<ZeroStates::InTargetPositionState>()) return "rest";
    if (zero.IsCurrentState<ZeroStates::EndPointState>()) return "sink";
    return "none";
}

struct Change {
    std::string state;
    float time;
};

// The shipped title stage, made by the stages controller at start-up from its template with real zeros
// on the shipped board, and watched frame by frame: every change of a zero's state is written down with
// the time since the show began.
class TitleStageTest : public ::testing::Test {
protected:
    TitleStageTest() {
        scene.MakeCurrent();
        stages.titleStageAsset = LoadTitleStagePrefab(MakeZeroPrefab());
        stages.Init();
        title = stages.TitleStageController();
    }

    ZeroController& Zero(int index) const {
        return *title->zeroControllers.at(static_cast<std::size_t>(index));
    }
    void Play() {
        start = scene.Clock().time;
        title->Play();
        Watch();
    }
    void Run(float seconds) {
        for (int i = 0, frames = static_cast<int>(std::lround(seconds / kFrame)); i < frames; ++i) {
            scene.AdvanceFrame(kFrame);
            Watch();
        }
    }
    void Watch() {
        for (int i = 0; i < static_cast<int>(title->zeroControllers.size()); ++i) {
            const std::string state = StateOf(Zero(i));
            std::vector<Change>& seen = changes[static_cast<std::size_t>(i)];
            if (seen.empty() || seen.back().state != state)
                seen.push_back({state, scene.Clock().time - start});
        }
    }
    // When the zero entered `state` for the `nth` time, or -1.
    float When(int zero, const std::string& state, int nth = 0) const {
        for (const Change& change : changes[static_cast<std::size_t>(zero)])
            if (change.state == state && nth-- == 0) return change.time;
        return -1.0f;
    }
    bool Shown(const engine::GameObject* object) const { return object->ActiveInHierarchy(); }

    engine::Scene scene;
    StagesController& stages = scene.CreateObject("Stages").AddComponent<StagesController>();
    TitleStageController* title = nullptr;
    std::vector<std::vector<Change>> changes = std::vector<std::vector<Change>>(3);
    float start = 0.0f;
};

TEST_F(TitleStageTest, TheTemplateIsMadeHiddenWithItsBoardTilesAndZeros) {
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->zeroControllers.size(), 3u);
    ASSERT_NE(title->spawnPoint, nullptr);
    ASSERT_NE(title->endPoint, nullptr);
    EXPECT_EQ(title->spawnPoint->type, TileType::SpawnPoint);
    EXPECT_EQ(title->endPoint->type, TileType::EndPoint);
    EXPECT_FALSE(title->IsActive());
    EXPECT_FALSE(title->title->ActiveSelf());
    EXPECT_FALSE(title->stage->ActiveSelf());

    title->Show();
    EXPECT_TRUE(Shown(title->title));
    EXPECT_TRUE(Shown(title->stage));
    EXPECT_TRUE(title->spawnPoint->IsActive());
    Run(3.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Zero(i).IsActive()) << "no zero before Play";

    stages.Hide();
    EXPECT_FALSE(Shown(title->title));
    EXPECT_FALSE(Shown(title->stage));
}

TEST_F(TitleStageTest, ZerosDropInOneSecondApartAndEachSlidesHomeSinksAndComesBack) {
    title->Show();
    Play();
    Run(6.0f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(When(i, "spawn"), static_cast<float>(i), kFrame) << "zero " << i;

    // Six cells take 0.96 s; the arrival is seen at the next tenth of a second, so the zero sinks at 2 s
    // and drops in again a second later.
    EXPECT_NEAR(When(0, "slide"), 1.0f, 2 * kFrame);
    EXPECT_NEAR(When(0, "sink"), 2.0f, 3 * kFrame);
    EXPECT_NEAR(When(0, "spawn", 1), 3.0f, 4 * kFrame);
    EXPECT_NEAR(When(0, "sink", 1), 5.0f, 6 * kFrame);
}

TEST_F(TitleStageTest, AZeroThatCannotArriveKeepsBeingAskedEveryTenthOfASecondAndIsNeverRespawned) {
    // The tile just before the end point: the zero gets there, but it is no end point.
    TileComponent* before = nullptr;
    for (TileComponent* tile : title->stage->GetComponentsInChildren<TileComponent>())
        if (tile->Position() == title->endPoint->Position() - glm::vec3(0, 0, 1)) before = tile;
    ASSERT_NE(before, nullptr);
    title->endPoint = before;
    title->Show();
    Play();
    Run(4.0f);
    EXPECT_EQ(StateOf(Zero(0)), "rest");
    EXPECT_EQ(When(0, "sink"), -1.0f);
    EXPECT_EQ(When(0, "spawn", 1), -1.0f);

    before->type = TileType::EndPoint;
    const float changed = scene.Clock().time - start;
    Run(0.5f);
    const float sunk = When(0, "sink");
    ASSERT_GE(sunk, 0.0f);
    EXPECT_LE(sunk - changed, 0.1f + 2 * kFrame) << "it is still being asked";
}

TEST_F(TitleStageTest, HidingStopsEveryZeroAndShowingAgainWaitsForPlay) {
    title->Show();
    Play();
    Run(1.5f);
    ASSERT_EQ(StateOf(Zero(0)), "slide");
    title->Hide();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Zero(i).GetGameObject().ActiveSelf()) << "zero " << i;

    title->Show();
    Run(4.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Zero(i).IsActive()) << "zero " << i << " stays away";
    EXPECT_EQ(When(2, "spawn"), -1.0f) << "the third zero never came";

    Play();
    EXPECT_TRUE(Zero(0).IsActive());
    EXPECT_EQ(StateOf(Zero(0)), "spawn");
}

TEST_F(TitleStageTest, PlayingAgainStartsTheShowOverRatherThanRunningTwo) {
    title->Show();
    Play();
    Run(1.2f);
    Play();
    Run(3.0f);
    EXPECT_NEAR(When(2, "spawn"), 2.0f, kFrame) << "the third zero comes two seconds after the second Play";
    EXPECT_NEAR(When(0, "slide"), 1.0f, 2 * kFrame) << "the first zero slides once per spawn";
}

TEST_F(TitleStageTest, WithoutItsTilesTheShowDoesNotStartAndSaysWhy) {
    title->endPoint = nullptr;
    title->Show();
    engine::LogCapture log;
    Play();
    Run(2.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The title stage needs a spawn point and an end point; its zeros stay hidden."));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Zero(i).IsActive());
}

}  // namespace
