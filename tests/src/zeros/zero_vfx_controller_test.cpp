#include "zeros/zero_vfx_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "src/vector_printing.h"
#include "src/zeros/play_fixture.h"
#include "zeros/zero_states.h"
#include "zeros/zero_vfx_states.h"

namespace {

class ZeroVFXControllerTest : public PlayFixture {
public:
    ZeroVFXControllerTest() { driver->appliesHeat = false; }

    ZeroVFXController& Effects(int zero) const { return *ZeroAt(zero).vfxController; }
    std::string Texture(int zero) const { return ZeroAt(zero).body->MainTexture(); }
    long Cracks() const {
        const auto played = PlayedSounds();
        return std::count(played.begin(), played.end(), "IceCrack");
    }
    void SetHealth(int zero, float value) { ZeroAt(zero).zero.health.SetValue(value); }
    float BodyHeight(int zero) const {
        return ZeroAt(zero).body->GetTransform().localScale.y / Effects(zero).initialScale.y;
    }
    bool PanelOn(int zero) const { return ZeroAt(zero).touchPanelController->GetGameObject().ActiveSelf(); }
    bool IconOn(int zero, int icon) const {
        return Effects(zero).stateIcons.at(static_cast<std::size_t>(icon))->GetGameObject().ActiveSelf();
    }
    void SlideAndRest(Direction direction) {
        Swipe(direction);
        ZeroController& zero = *driver->Selected();
        ASSERT_TRUE(AdvanceUntil([&] { return zero.IsInTargetPosition(); }));
    }
};

TEST_F(ZeroVFXControllerTest, TheZeroDropsFromFourUnitsAboveItsTileToOneAndThenIdles) {
    ShowStage("|S.\n|E\n");
    engine::Transform& body = ZeroAt(0).body->GetTransform();
    EXPECT_EQ(body.Position().y, 4.0f);
    EXPECT_EQ(body.localScale, glm::vec3(0.0f));
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"IceDrop"});
    EXPECT_TRUE(Effects(0).onCollisionPS->IsPlaying());
    EXPECT_TRUE(ZeroAt(0).IsCurrentState<ZeroStates::SpawnState>());
    Advance(0.3f);
    EXPECT_GT(body.Position().y, 1.0f);
    EXPECT_EQ(body.localScale, Effects(0).initialScale);  // grown in half the fall
    Advance(0.35f);
    EXPECT_EQ(body.localPosition, glm::vec3(0.0f));  // one unit above the tile: at rest in its holder
    EXPECT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::IdleState>());
    EXPECT_TRUE(ZeroAt(0).IsCurrentState<ZeroStates::InTargetPositionState>());
}

TEST_F(ZeroVFXControllerTest, AZeroHiddenInItsFallDropsAfreshAtItsNextSpawn) {
    ShowStage("|S.\n|E\n");
    Advance(0.2f);
    ShowStage("|S.\n|E\n");
    EXPECT_EQ(ZeroAt(0).body->GetTransform().Position().y, 4.0f);
    Advance(0.7f);
    EXPECT_TRUE(ZeroAt(0).IsCurrentState<ZeroStates::InTargetPositionState>());
    EXPECT_EQ(ZeroAt(0).body->GetTransform().localScale, Effects(0).initialScale);
}

TEST_F(ZeroVFXControllerTest, TheBodyShrinksInHeightWithHealthDownToFortyPerCent) {
    LoadStage("|SO\n|E\n");
    SlideAndRest(Direction::Right);
    const struct {
        float health;
        float height;
    } cases[] = {{100, 1.0f}, {50, 0.7f}, {1, 0.406f}, {0, 0.406f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        SetHealth(0, c.health);
        Advance(0.15f);
        EXPECT_NEAR(BodyHeight(0), c.height, 1e-4f);
        EXPECT_EQ(Effects(0).dropPS->shapeScale, ZeroAt(0).body->GetTransform().localScale);
    }
}

TEST_F(ZeroVFXControllerTest, TheCountdownBlinksBelowThirtyPerCentOffSafeTiles) {
    LoadStage("|S.\n|E\n");
    SlideAndRest(Direction::Right);
    SetHealth(0, 30.0f);
    Advance(0.5f);
    EXPECT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::IdleState>());
    ClearSounds();
    SetHealth(0, 29.9f);
    Frame();
    EXPECT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::BlinkingState>());
    Advance(0.1f);
    EXPECT_EQ(Texture(0), "ZeroRegular");
    Advance(0.15f);
    EXPECT_EQ(Texture(0), "ZeroRed");
    Advance(0.2f);
    EXPECT_EQ(Texture(0), "ZeroRegular");
    EXPECT_EQ(Cracks(), 1);  // one crack a full blink
    Advance(0.4f);
    EXPECT_EQ(Cracks(), 2);

    LoadStage("|SO\n|E\n");
    SlideAndRest(Direction::Right);
    SetHealth(0, 29.9f);
    Advance(0.5f);
    EXPECT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::SafeZoneState>());
    EXPECT_EQ(Texture(0), "ZeroCool");
}

TEST_F(ZeroVFXControllerTest, AHeaterTurnsTheZeroRedWithOneCrackUntilItLeaves) {
    LoadStage("|S.H\n|E\n");
    SlideAndRest(Direction::Right);
    EXPECT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::HeaterState>());
    EXPECT_EQ(Texture(0), "ZeroRed");
    EXPECT_EQ(Cracks(), 1);
    Advance(1.0f);
    EXPECT_EQ(Cracks(), 1);

    Swipe(Direction::Left);
    ASSERT_TRUE(AdvanceUntil([&] { return ZeroAt(0).zero.currentTile != Tile(0, 2); }));
    Advance(0.01f + kFrame);
    EXPECT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::IdleState>());
    EXPECT_EQ(Texture(0), "ZeroRegular");
}

TEST_F(ZeroVFXControllerTest, ASafeTileCoolsTheZeroWithOneCrack) {
    LoadStage("|S.O\n|E\n");
    SlideAndRest(Direction::Right);
    Advance(1.0f);
    EXPECT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::SafeZoneState>());
    EXPECT_EQ(Texture(0), "ZeroCool");
    EXPECT_EQ(Cracks(), 1);
}

TEST_F(ZeroVFXControllerTest, AZeroReachingAHeaterInItsCountdownCracksOnceThenBlinks) {
    LoadStage("|SO\n| H\n|E\n");
    SlideAndRest(Direction::Right);
    SetHealth(0, 20.0f);
    Advance(0.5f);
    EXPECT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::SafeZoneState>());
    ClearSounds();
    Swipe(Direction::Down);
    ASSERT_TRUE(AdvanceUntil([&] { return ZeroAt(0).zero.currentTile == Tile(1, 1); }));
    Advance(0.05f);
    EXPECT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::BlinkingState>());
    EXPECT_EQ(Cracks(), 1);
    Advance(0.2f);
    EXPECT_EQ(Cracks(), 2);  // the first blink
}

TEST_F(ZeroVFXControllerTest, AZeroWhoseHealthRunsShortOnAHeaterBlinksThere) {
    LoadStage("|S.H\n|E\n");
    SlideAndRest(Direction::Right);
    ASSERT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::HeaterState>());
    SetHealth(0, 20.0f);
    Advance(0.05f);
    EXPECT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::BlinkingState>());
    ClearSounds();
    Advance(1.0f);
    EXPECT_TRUE(Effects(0).IsCurrentState<ZeroVFXStates::BlinkingState>()) << "it goes on on the heater";
    EXPECT_GE(Cracks(), 2) << "a crack a blink, every 0.4 s";
}

TEST_F(ZeroVFXControllerTest, TheZeroDripsOnceItHasMovedAndNotOnSafeTiles) {
    LoadStage("|S.O\n|E\n");
    Advance(1.0f);
    EXPECT_FALSE(Effects(0).dropPS->IsPlaying());
    Swipe(Direction::Right);
    Advance(2 * kFrame);
    EXPECT_TRUE(Effects(0).dropPS->IsPlaying());
    ASSERT_TRUE(AdvanceUntil([&] { return ZeroAt(0).IsInTargetPosition(); }));
    Frame();
    EXPECT_FALSE(Effects(0).dropPS->IsPlaying());
}

TEST_F(ZeroVFXControllerTest, PanelsAndIconsFollowHowManyZerosAreLeft) {
    // One zero: no icon, and no panel once icon 0 has shrunk away.
    LoadStage("|S.\n|E\n");
    Advance(0.5f);
    EXPECT_FALSE(PanelOn(0));
    EXPECT_FALSE(IconOn(0, 0));
    EXPECT_FALSE(IconOn(0, 1));

    // Three zeros: a panel comes on 0.1 s into a state, here the rest after landing (the first zero's
    // spawn saw a play of one zero, the others not yet spawned); the selected zero shows icon 1.
    LoadStage("|S.E\n|S.E\n|S.E\n");
    Advance(0.05f);
    EXPECT_FALSE(PanelOn(0));
    Advance(0.1f);
    EXPECT_TRUE(PanelOn(0));
    Select(1);
    Advance(0.1f);
    for (int zero = 0; zero < 3; ++zero) {
        SCOPED_TRACE(zero);
        EXPECT_TRUE(PanelOn(zero));
        EXPECT_EQ(IconOn(zero, 1), zero == 1);
        EXPECT_EQ(IconOn(zero, 0), zero != 1);
    }

    // Two zeros home: the last one's icons shrink away and its panel goes off.
    Advance(1.0f);
    for (int zero : {0, 1}) {
        Select(zero);
        Swipe(Direction::Right);
        ASSERT_TRUE(AdvanceUntil([&] { return ZeroAt(zero).zero.isInEndPoint; }));
    }
    Advance(1.0f);
    EXPECT_FALSE(PanelOn(2));
    EXPECT_FALSE(IconOn(2, 0));
    EXPECT_FALSE(IconOn(2, 1));
}

// A stroke before a zero is chosen: the zeros that can be chosen pulse their tap rings, once at a time,
// and come back to rest; a zero with no ring shown (the chosen one) stays still.
TEST_F(ZeroVFXControllerTest, ZerosThatCanBeChosenPulseTheirRingsWhenBeckoned) {
    LoadStage("|S.E\n|S.E\n");
    Advance(0.6f);
    Select(1);
    Advance(0.4f);
    ASSERT_TRUE(IconOn(0, 0));
    ASSERT_FALSE(IconOn(1, 0));
    engine::Transform& ring = Effects(0).stateIcons[0]->GetTransform();
    const glm::vec3 rest = ring.localScale;
    for (int zero : {0, 1}) Effects(zero).Beckon();
    EXPECT_TRUE(Effects(0).IsBeckoning());
    EXPECT_FALSE(Effects(1).IsBeckoning());
    Advance(0.1f);
    EXPECT_GT(ring.localScale.x, rest.x * 1.05f) << "it swells";
    Effects(0).Beckon();  // Within a pulse: no second one stacked on it.
    Advance(0.6f);
    EXPECT_FALSE(Effects(0).IsBeckoning());
    EXPECT_NEAR(glm::distance(ring.localScale, rest), 0.0f, 1e-4f) << "and comes back to its size";
}

TEST_F(ZeroVFXControllerTest, TheEndPointSinksTheZeroAndStartsOverWhenEnteredAgain) {
    LoadStage("|S.\n|E\n");
    int sunk = 0;
    Effects(0).ToEndPointState([&] { ++sunk; });
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"PopMouth"});
    EXPECT_EQ(Effects(0).zeroFaceController->anim->CurrentState()->name, "Alarm");
    Advance(0.3f);
    Effects(0).ToEndPointState([&] { ++sunk; });
    Advance(0.3f);
    EXPECT_EQ(sunk, 0);
    Advance(0.25f);
    EXPECT_EQ(sunk, 1);
    EXPECT_EQ(ZeroAt(0).body->GetTransform().Position().y, -2.0f);
    EXPECT_EQ(ZeroAt(0).body->GetTransform().localScale, glm::vec3(0.0f));
}

TEST_F(ZeroVFXControllerTest, AZeroArrivingMidSlideSinksIntoTheMiddleOfItsEndPoint) {
    LoadStage("|S..E\n");
    Swipe(Direction::Right);
    // The play hands the zero to its end point as soon as the end point is the tile under it.
    ASSERT_TRUE(AdvanceUntil([&] { return ZeroAt(0).zero.isInEndPoint; }));
    ASSERT_GT(glm::distance(ZeroAt(0).Position(), Tile(0, 3)->Position()), 0.1f) << "arrived mid-slide";
    Advance(1.0f);
    const glm::vec3 sunk = ZeroAt(0).body->GetTransform().Position();
    EXPECT_NEAR(sunk.x, 0.0f, 1e-4f);
    EXPECT_NEAR(sunk.z, 3.0f, 1e-4f);
    EXPECT_EQ(sunk.y, -2.0f);
}

TEST_F(ZeroVFXControllerTest, AnOverheatedZeroBreaksAndLooksAlarmed) {
    LoadStage("|S.\n|E\n");
    ZeroAt(0).ToOverheatState();
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"IceBreak"});
    EXPECT_TRUE(Effects(0).onOverheatPS->IsPlaying());
    EXPECT_EQ(Effects(0).zeroFaceController->anim->CurrentState()->name, "Alarm");
    Advance(0.5f);
    EXPECT_FALSE(ZeroAt(0).body->GetGameObject().ActiveSelf());
}

TEST_F(ZeroVFXControllerTest, AWholeZeroSwellsAsItBurstsWhileAMeltedOneNeverGrowsBack) {
    LoadStage("|SO\n|E\n");
    const struct {
        float health;
        bool swells;
    } cases[] = {{100, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        ReplayStage();
        SlideAndRest(Direction::Right);
        SetHealth(0, c.health);
        Advance(0.15f);
        const glm::vec3 before = ZeroAt(0).body->GetTransform().localScale;
        ZeroAt(0).ToOverheatState();
        glm::vec3 largest(0.0f);
        for (int frame = 0; frame < 30 && ZeroAt(0).body->GetGameObject().ActiveSelf(); ++frame) {
            Advance(1.0f / 60.0f);
            largest = glm::max(largest, ZeroAt(0).body->GetTransform().localScale);
        }
        EXPECT_FALSE(ZeroAt(0).body->GetGameObject().ActiveSelf()) << "gone at the end of the burst";
        if (c.swells)
            EXPECT_GT(largest.x, before.x * 1.05f);
        else
            EXPECT_LE(largest.y, before.y + 1e-4f);
        EXPECT_LE(largest.x, before.x * (c.swells ? 1.3f : 1.0f) + 1e-4f);
    }
}

TEST_F(ZeroVFXControllerTest, OffTheBoardTheBodysShadeLiesOnTheBoardRightUnderIt) {
    ShowStage("|S.\n|E\n");
    const engine::GameObject& shade = *Effects(0).groundShadow;
    const auto expectShadeUnderBody = [&] {
        EXPECT_TRUE(shade.ActiveSelf());
        EXPECT_FALSE(ZeroAt(0).body->castsShadows) << "the sun's shadow would land far from the body";
        const glm::vec3 body = ZeroAt(0).body->GetTransform().Position();
        const glm::vec3 at = shade.GetTransform().Position();
        EXPECT_NEAR(at.x, body.x, 1e-4f);
        EXPECT_NEAR(at.z, body.z, 1e-4f);
        EXPECT_NEAR(at.y, ZeroAt(0).GetTransform().Position().y + 0.84f, 1e-4f) << "on the board's surface";
    };
    Advance(0.05f);
    ASSERT_GT(ZeroAt(0).body->GetTransform().Position().y, 2.0f) << "dropping in";
    expectShadeUnderBody();
    Advance(0.7f);
    EXPECT_FALSE(shade.ActiveSelf()) << "landed";
    EXPECT_TRUE(ZeroAt(0).body->castsShadows);
    ZeroAt(0).ToEndPointState();
    Advance(0.3f);
    expectShadeUnderBody();
}

}  // namespace
