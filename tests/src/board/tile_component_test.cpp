#include <gtest/gtest.h>

#include "board/hazard_controller.h"
#include "board/tile_vfx_controller.h"
#include "board/vfx_system.h"
#include "engine/effects/particle_emitter.h"
#include "src/board/board_fixture.h"

namespace {

using TileComponentTest = BoardTest;

TEST_F(TileComponentTest, TheUsedFlagOfOneTilesLastsThePlayAndOfInfiniteTilesOnlyWhileTheZeroStays) {
    LoadStage(
        "legend o Regular usesType=One\n"
        "legend i Regular usesType=Infinite\n"
        "|SoiE\n");
    const struct {
        const char* name;
        int column;
        bool usedAfterLeaving;
    } cases[] = {{"One", 1, true}, {"Infinite", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TileComponent& tile = TileAt(0, c.column);
        tile.isZeroTile = true;
        Frames(1);
        EXPECT_TRUE(tile.IsUsed());
        Frames(30);
        EXPECT_TRUE(tile.IsUsed()) << "while the zero stays";
        tile.isZeroTile = false;
        Frames(1);
        EXPECT_EQ(tile.IsUsed(), c.usedAfterLeaving) << "the frame after the zero left";
        Frames(30);
        EXPECT_EQ(tile.IsUsed(), c.usedAfterLeaving);
        ReplayStage();
        EXPECT_FALSE(tile.IsUsed()) << "a new play";
    }
}

TEST_F(TileComponentTest, AVanishingTileStaysUnderTheZeroAndGoesTheFrameAfterItLeft) {
    VFXSystem& effects = scene.CreateObject("Effects").AddComponent<VFXSystem>();
    LoadStage(
        "legend h Regular doesHide=yes\n"
        "|ShE\n");
    TileComponent& tile = TileAt(0, 1);
    tile.isZeroTile = true;
    Advance(3.0f);
    EXPECT_TRUE(tile.IsActive()) << "the zero rests on it";
    EXPECT_FALSE(tile.vfxController->IsActive()) << "its effects are gone at once";
    tile.isZeroTile = false;
    Frames(1);
    EXPECT_FALSE(tile.IsActive());
    EXPECT_EQ(stage->GetTileByPosition({0, 0, 1}), &tile) << "a hidden tile is still found; callers test it";
    // It crumbles where it stood, in a burst that outlives it under the effects system.
    const engine::ParticleEmitter* crumble =
        effects.GetGameObject().GetComponentInChildren<engine::ParticleEmitter>();
    ASSERT_NE(crumble, nullptr);
    EXPECT_TRUE(crumble->IsPlaying());
    EXPECT_EQ(crumble->GetTransform().Position().x, tile.Position().x);
    EXPECT_EQ(crumble->GetTransform().Position().z, tile.Position().z);

    ReplayStage();
    EXPECT_TRUE(tile.IsActive());
    EXPECT_TRUE(tile.vfxController->IsActive());
}

TEST_F(TileComponentTest, BothEndsOfATeleportFlashAndOtherTilesHaveNoFlash) {
    LoadStage(
        "legend a Regular child=0,3\n"
        "legend b Regular child=0,1\n"
        "|Sa.bE\n");
    for (const int column : {1, 3}) {
        TileVFXController& effects = *TileAt(0, column).vfxController;
        ASSERT_NE(effects.teleportPS, nullptr) << column;
        EXPECT_FALSE(effects.teleportPS->IsPlaying());
        effects.Flash();
        EXPECT_TRUE(effects.teleportPS->IsPlaying()) << column;
    }
    EXPECT_EQ(TileAt(0, 2).vfxController->teleportPS, nullptr);
}

TEST_F(TileComponentTest, AVanishingCutShortByANewPlayVanishesAgainInThatPlay) {
    scene.CreateObject("Effects").AddComponent<VFXSystem>();
    LoadStage(
        "legend h Regular doesHide=yes\n"
        "|ShE\n");
    TileComponent& tile = TileAt(0, 1);
    tile.isZeroTile = true;
    Frames(5);
    ReplayStage();  // the level restarted while the zero stood on it
    tile.isZeroTile = true;
    Frames(5);
    tile.isZeroTile = false;
    Frames(1);
    EXPECT_FALSE(tile.IsActive());
}

TEST_F(TileComponentTest, EffectsBurstOnceOnArrivalAndGlintOnlyWhileNoZeroStands) {
    LoadStage("|S.E\n");
    TileComponent& tile = TileAt(0, 1);
    Frames(1);
    EXPECT_TRUE(tile.vfxController->onZeroStopTilePS->IsPlaying());
    EXPECT_FALSE(tile.vfxController->onZeroTilePS->IsPlaying());
    tile.isZeroTile = true;
    Frames(1);
    EXPECT_FALSE(tile.vfxController->onZeroStopTilePS->IsPlaying());
    EXPECT_EQ(tile.vfxController->onZeroTilePS->PlayCount(), 1u);
    Advance(2.0f);
    EXPECT_EQ(tile.vfxController->onZeroTilePS->PlayCount(), 1u) << "only the first frame on the tile";
    tile.isZeroTile = false;
    Frames(1);
    EXPECT_TRUE(tile.vfxController->onZeroStopTilePS->IsPlaying());
}

TEST_F(TileComponentTest, APlainHazardComesUpUnderTheZeroAndIsDownAgainInTheNextPlay) {
    LoadStage(
        "legend x Regular hazard=plain\n"
        "|SxE\n");
    TileComponent& tile = TileAt(0, 1);
    ASSERT_TRUE(tile.HasHazard());
    EXPECT_FALSE(tile.hazardController->IsActive());
    tile.isZeroTile = true;
    Frames(1);
    EXPECT_TRUE(tile.hazardController->IsActive());
    tile.isZeroTile = false;
    ReplayStage();
    EXPECT_FALSE(tile.hazardController->IsActive());
}

TEST_F(TileComponentTest, TilesFaceTheirDirectionAndTilesAtOnePlaceAreEqual) {
    LoadStage(
        "legend u Regular direction=Up\n"
        "legend d Regular direction=Down\n"
        "legend l Regular direction=Left\n"
        "|S^v<>udl.E\n");
    const Direction expected[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right,
                                  Direction::Up, Direction::Down, Direction::Left, Direction::Right};
    for (int column = 1; column <= 8; ++column)
        EXPECT_EQ(TileAt(0, column).Direction(), expected[column - 1]) << "column " << column;

    TileComponent& moved = TileAt(0, 1);
    moved.GetTransform().SetPosition(TileAt(0, 2).Position());
    EXPECT_TRUE(moved.Equals(TileAt(0, 2)));
    EXPECT_FALSE(moved.Equals(TileAt(0, 3)));
}

}  // namespace
