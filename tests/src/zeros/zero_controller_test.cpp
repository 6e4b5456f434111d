#include "zeros/zero_controller.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "board/translating_tile_component.h"
#include "engine/tween/tweens.h"
#include "src/vector_printing.h"
#include "src/zeros/play_fixture.h"
#include "zeros/zero_prefab.h"
#include "zeros/zero_states.h"
#include "zeros/zero_vfx_controller.h"

namespace {

glm::vec3 Cell(float row, float column) { return {row, 0, column}; }

// Degrees between the zero's heading and a yaw.
float DegreesFromYaw(const ZeroController& zero, float yaw) {
    const glm::quat wanted = engine::Transform::FromEuler({0, yaw, 0});
    return glm::degrees(glm::angle(glm::inverse(wanted) * zero.GetTransform().Rotation()));
}

class ZeroControllerTest : public PlayFixture {
public:
    ZeroControllerTest() { driver->appliesHeat = false; }

    // Seconds until the zero is at rest on its target.
    float SecondsToArrive(ZeroController& zero) {
        float seconds = 0.0f;
        while (!zero.IsInTargetPosition() && seconds < 30.0f) {
            Frame();
            seconds += kFrame;
        }
        return seconds;
    }
};

TEST_F(ZeroControllerTest, ASlideTakesPointOneSixSecondsAUnitAndWhipsOnlyWhenLonger) {
    LoadStage("|S...\n|E\n");
    ZeroController& zero = ZeroAt(0);
    Swipe(Direction::Right);
    EXPECT_TRUE(zero.IsCurrentState<ZeroStates::MoveState>());
    EXPECT_NEAR(SecondsToArrive(zero), 0.48f, kFrame);
    EXPECT_EQ(zero.Position(), Cell(0, 3));
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"Whip"});

    ClearSounds();
    Advance(0.5f);
    zero.GetTransform().SetPosition({0, 0, 2.6f});
    zero.ToMoveState(Tile(0, 3));
    EXPECT_NEAR(SecondsToArrive(zero), 0.064f, kFrame);
    EXPECT_TRUE(PlayedSounds().empty());
}

TEST_F(ZeroControllerTest, ASlideUpEndsFacingYaw180AfterAHalfSecondTurn) {
    LoadStage("|.\n|.\n|S\n|  E\n");
    ZeroController& zero = ZeroAt(0);
    EXPECT_LT(DegreesFromYaw(zero, 0), 0.01f);
    Swipe(Direction::Up);
    Advance(0.25f);
    EXPECT_GT(DegreesFromYaw(zero, 180), 10.0f);
    Advance(0.25f);
    EXPECT_LT(DegreesFromYaw(zero, 180), 0.01f);
    EXPECT_EQ(zero.Position(), Cell(0, 0));
}

TEST_F(ZeroControllerTest, ANewTargetMidSlideStartsAStraightSlideTimedByWhatIsLeft) {
    LoadStage("|S.....\n|E\n");
    ZeroController& zero = ZeroAt(0);
    Swipe(Direction::Right);
    Advance(0.1f);
    ClearSounds();
    const float left = glm::distance(zero.Position(), Cell(0, 4));
    zero.ToMoveState(Tile(0, 4));
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
        EXPECT_EQ(zero.Position().x, 0.0f);
    }
    EXPECT_NEAR(SecondsToArrive(zero) + 10 * kFrame, left * 0.16f, kFrame);
    EXPECT_EQ(zero.Position(), Cell(0, 4));
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"Whip"});
}

TEST_F(ZeroControllerTest, RestartedSlidesLeaveNoJumpBehind) {
    LoadStage("|S.....\n|E\n");
    ZeroController& zero = ZeroAt(0);
    engine::Tweens& tweens = scene.Service<engine::Tweens>();
    Advance(1.0f);
    const std::size_t atRest = tweens.Count();
    for (int restart = 0; restart < 20; ++restart) {
        zero.ToMoveState(Tile(0, restart % 2 == 0 ? 5 : 0));
        Advance(0.05f);
    }
    Advance(2.0f);
    EXPECT_TRUE(zero.IsInTargetPosition());
    EXPECT_EQ(tweens.Count(), atRest);
    EXPECT_EQ(zero.body->GetTransform().localPosition, glm::vec3(0.0f));
}

TEST_F(ZeroControllerTest, TheEndStatesGuardAgainstRepeatsAndAHazardOutranksOverheating) {
    LoadStage("|S.\n|E\n");
    ZeroController& zero = ZeroAt(0);
    std::size_t before = zero.History().size();
    zero.ToHazardState();
    zero.ToOverheatState();
    EXPECT_TRUE(zero.IsCurrentState<ZeroStates::HazardState>());
    zero.ToHazardState();
    EXPECT_EQ(zero.History().size(), before + 1);  // the rest was left once, for the one hazard

    LoadStage("|S.\n|E\n");
    zero.ToOverheatState();
    zero.ToOverheatState();
    zero.ToHazardState();
    EXPECT_TRUE(zero.IsCurrentState<ZeroStates::HazardState>());
    EXPECT_TRUE(zero.body->GetGameObject().ActiveSelf());  // leaving the overheat shows the body again

    LoadStage("|S.\n|E\n");
    before = zero.History().size();
    zero.ToEndPointState();
    EXPECT_TRUE(zero.zero.isInEndPoint);  // at once, before the zero has sunk
    EXPECT_TRUE(zero.IsActive());
    zero.ToEndPointState();
    EXPECT_EQ(zero.History().size(), before + 1);
    Advance(0.6f);
    EXPECT_FALSE(zero.IsActive());
}

TEST_F(ZeroControllerTest, AZeroSentToItsEndPointMidSlideStaysThereWhenTheSlideEnds) {
    LoadStage("|S..E\n");
    ZeroController& zero = ZeroAt(0);
    Swipe(Direction::Right);
    ASSERT_TRUE(AdvanceUntil([&] { return zero.IsCurrentState<ZeroStates::EndPointState>(); }));
    EXPECT_FALSE(zero.IsInTargetPosition()) << "the slide is still under way";
    Advance(1.0f);
    EXPECT_TRUE(zero.IsCurrentState<ZeroStates::EndPointState>());
    EXPECT_FALSE(zero.IsActive());
}

TEST_F(ZeroControllerTest, AZeroRidesATranslatingTileOncePerRest) {
    LoadStage("legend t Regular behaviour=Translating move=0,2\n|St  .\n|E\n");
    ZeroController& zero = ZeroAt(0);
    Swipe(Direction::Right);
    ASSERT_TRUE(AdvanceUntil([&] { return zero.IsInTranslation(); }));
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"Whip", "MotorMachine"}));
    ASSERT_TRUE(AdvanceUntil([&] { return !zero.IsInTranslation(); }));
    EXPECT_EQ(zero.Position(), Cell(0, 3));
    EXPECT_EQ(SoundState("MotorMachine"), engine::PlaybackState::Paused);

    // Resting on the tile it has just ridden, the zero stays.
    Advance(2.0f);
    EXPECT_EQ(zero.Position(), Cell(0, 3));
    EXPECT_TRUE(zero.IsCurrentState<ZeroStates::InTargetPositionState>());

    // Once it has rested elsewhere, it rides back.
    Swipe(Direction::Right);
    ASSERT_TRUE(AdvanceUntil([&] { return zero.IsInTargetPosition(); }));
    EXPECT_EQ(zero.Position(), Cell(0, 4));
    Advance(0.1f);
    Swipe(Direction::Left);
    ASSERT_TRUE(AdvanceUntil([&] { return zero.IsInTranslation(); }));
    ASSERT_TRUE(AdvanceUntil([&] { return !zero.IsInTranslation(); }));
    EXPECT_EQ(zero.Position(), Cell(0, 1));
}

// Choosing another zero and then this one again is no new rest: the ridden tile does not carry it back.
TEST_F(ZeroControllerTest, ChoosingAnotherZeroAndBackGivesNoSecondRide) {
    LoadStage("legend t Regular behaviour=Translating move=0,2\n|St  .\n|S.\n|E\n");
    ZeroController& rider = ZeroAt(0);
    Select(0);
    Swipe(Direction::Right);
    ASSERT_TRUE(AdvanceUntil([&] { return rider.IsInTranslation(); }));
    ASSERT_TRUE(AdvanceUntil([&] { return !rider.IsInTranslation(); }));
    ASSERT_EQ(rider.Position(), Cell(0, 3));

    Select(1);
    Advance(0.5f);
    Select(0);
    Advance(2.0f);
    EXPECT_EQ(rider.Position(), Cell(0, 3));
    EXPECT_TRUE(rider.IsCurrentState<ZeroStates::InTargetPositionState>());
}

TEST_F(ZeroControllerTest, ATitleZeroKeepsItsOwnZeroAndNeverRides) {
    LoadStage("legend s SpawnPoint direction=Down behaviour=Translating move=0,2\n|s.\n|E\n");
    engine::GameObject& object = scene.Instantiate(MakeZeroPrefab());
    ZeroController& title = *object.GetComponent<ZeroController>();
    title.Init();
    EXPECT_FALSE(title.IsActive());
    TileComponent* tile = Tile(0, 0);
    title.Spawn(tile);
    EXPECT_EQ(title.zero.currentTile, tile);
    EXPECT_LT(DegreesFromYaw(title, 90), 0.01f);  // turned as its spawn tile is
    Advance(3.0f);
    EXPECT_TRUE(title.IsCurrentState<ZeroStates::InTargetPositionState>());
    EXPECT_EQ(title.Position(), Cell(0, 0));
    EXPECT_TRUE(title.play->zeros.empty());
}

}  // namespace
