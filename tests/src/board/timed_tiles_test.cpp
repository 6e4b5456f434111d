#include <gtest/gtest.h>

#include <string>

#include "board/blinking_tile_component.h"
#include "board/trapdoor_component.h"
#include "engine/scene/game_object.h"
#include "src/board/board_fixture.h"

namespace {

using TimedTilesTest = BoardTest;

TEST_F(TimedTilesTest, ABlinkingTileKeepsItsFirstKindForItsDelayAndOneIntervalThenAlternates) {
    // Turned or not, the flipped body shows its second face at the second height.
    for (const char* direction : {"Right", "Down"}) {
        SCOPED_TRACE(direction);
        LoadStage(
            std::string("legend b Regular behaviour=Blinking blinksTo=Hazard delay=1 interval=2 direction=") +
            direction + "\n|SbE\n");
        auto& tile = TileAt<BlinkingTileComponent>(0, 1);
        const auto bodyHeight = [&] { return tile.body->GetTransform().Position().y; };
        EXPECT_NEAR(bodyHeight(), 0.831f, 1e-4f);
        Advance(2.95f);
        EXPECT_EQ(tile.type, TileType::Regular);
        Advance(0.1f);  // 3.05 s
        EXPECT_EQ(tile.type, TileType::Hazard);
        EXPECT_NEAR(bodyHeight(), 0.68f, 1e-4f);
        Advance(1.9f);  // 4.95 s
        EXPECT_EQ(tile.type, TileType::Hazard);
        Advance(0.1f);  // 5.05 s
        EXPECT_EQ(tile.type, TileType::Regular);
        EXPECT_NEAR(bodyHeight(), 0.831f, 1e-4f);
        Advance(0.2f);
        EXPECT_GT(tile.body->GetTransform().Up().y, 0.999f) << "upright again";
        stage->Hide();
    }
}

TEST_F(TimedTilesTest, ABlinkingTileWithoutAnIntervalNeverSwitches) {
    LoadStage("legend b Regular behaviour=Blinking blinksTo=Hazard delay=1 interval=0\n|SbE\n");
    auto& tile = TileAt<BlinkingTileComponent>(0, 1);
    Advance(10.0f);
    EXPECT_EQ(tile.type, TileType::Regular);
}

TEST_F(TimedTilesTest, AReplayStartsABlinkingTileOnItsFirstKindAndFaceWithItsRhythmAnew) {
    LoadStage("legend b Regular behaviour=Blinking blinksTo=Hazard delay=1 interval=2\n|SbE\n");
    auto& tile = TileAt<BlinkingTileComponent>(0, 1);
    const auto faceUp = [&] { return tile.body->GetTransform().Up().y; };
    // Hidden once on its second kind and once in the middle of a flip.
    for (float shown : {3.5f, 3.05f}) {
        SCOPED_TRACE(shown);
        Advance(shown);
        ASSERT_EQ(tile.type, TileType::Hazard);
        tile.isZeroTile = true;
        play.board.SetUsed(tile.BoardIndex(), true);
        ReplayStage();
        EXPECT_EQ(tile.type, TileType::Regular) << "the board of every play is the same";
        EXPECT_NEAR(tile.body->GetTransform().Position().y, 0.831f, 1e-4f) << "its first face";
        Advance(0.3f);
        EXPECT_GT(faceUp(), 0.999f) << "upright, with no flip left over";
        EXPECT_TRUE(tile.IsUsed()) << "its flags are not cleared";
        Advance(2.6f);  // 2.9 s
        EXPECT_EQ(tile.type, TileType::Regular);
        Advance(0.2f);
        EXPECT_EQ(tile.type, TileType::Hazard) << "delay and interval anew from the showing";
        EXPECT_NEAR(tile.body->GetTransform().Position().y, 0.68f, 1e-4f);
        ReplayStage();
    }
}

TEST_F(TimedTilesTest, ATrapdoorOpensTheFrameAfterTheZeroLeftAndClosesForTheNextPlay) {
    LoadStage("|STE\n");
    auto& trapdoor = TileAt<TrapdoorComponent>(0, 1);
    EXPECT_EQ(trapdoor.usesType, TileUsesType::One);
    const auto doorAngle = [&] { return trapdoor.body->GetTransform().EulerAngles().x; };
    trapdoor.isZeroTile = true;
    Advance(2.0f);
    EXPECT_NEAR(doorAngle(), 0.0f, 1e-3f) << "closed under a resting zero";
    EXPECT_TRUE(trapdoor.IsUsed());

    trapdoor.isZeroTile = false;
    Frames(1);
    EXPECT_GT(doorAngle(), 1.0f) << "swinging open the frame after";
    Advance(0.3f);
    EXPECT_NEAR(doorAngle(), 90.0f, 1e-2f);
    EXPECT_TRUE(trapdoor.IsUsed()) << "crossed once, it blocks for the rest of the play";

    ReplayStage();
    EXPECT_NEAR(doorAngle(), 0.0f, 1e-3f);
    EXPECT_FALSE(trapdoor.IsUsed()) << "crossable again";
}

TEST_F(TimedTilesTest, ATrapdoorWhoseOpeningWasCutShortOpensInTheNextPlay) {
    LoadStage("|STE\n");
    auto& trapdoor = TileAt<TrapdoorComponent>(0, 1);
    trapdoor.isZeroTile = true;
    Frames(5);
    ReplayStage();  // the level restarted with the zero on the trapdoor
    trapdoor.isZeroTile = true;
    Frames(5);
    trapdoor.isZeroTile = false;
    Advance(0.4f);
    EXPECT_NEAR(trapdoor.body->GetTransform().EulerAngles().x, 90.0f, 1e-2f);
}

}  // namespace
