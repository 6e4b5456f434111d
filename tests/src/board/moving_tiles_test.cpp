#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/portable_tile_component.h"
#include "board/rotating_auto_tile_component.h"
#include "board/rotation_tile_behaviour.h"
#include "board/scene_board.h"
#include "board/tile_vfx_controller.h"
#include "board/translating_tile_component.h"
#include "engine/scene/game_object.h"
#include "play/play.h"
#include "play/play_position.h"
#include "rules/platform_rules.h"
#include "src/board/board_fixture.h"
#include "src/vector_printing.h"

namespace {

using MovingTilesTest = BoardTest;

TEST_F(MovingTilesTest, ATransportRideLastsPointThirtyTwoSecondsPerUnitAndComesBack) {
    LoadStage(
        "legend t Regular behaviour=Translating move=0,3\n"
        "|t...\n"
        "|S  E\n");
    auto& tile = TileAt<TranslatingTileComponent>(0, 0);
    EXPECT_EQ(tile.behaviourType, TileBehaviourType::Translation);
    EXPECT_EQ(tile.TargetPosition(), glm::vec3(0, 0, 3));

    tile.Move();
    Frames(57);  // 0.95 s
    EXPECT_LT(tile.Position().z, 3.0f);
    Frames(1);  // 0.967 s
    EXPECT_EQ(tile.Position(), glm::vec3(0, 0, 3));
    EXPECT_EQ(tile.TargetPosition(), glm::vec3(0, 0, 0)) << "from the far end it heads home";

    tile.Move();
    Frames(58);
    EXPECT_EQ(tile.Position(), glm::vec3(0, 0, 0));

    tile.Move();
    Frames(20);
    tile.hasMoved = true;
    ReplayStage();
    EXPECT_EQ(tile.Position(), glm::vec3(0, 0, 0)) << "a new play starts where it was laid out";
    EXPECT_FALSE(tile.hasMoved);
    Frames(60);
    EXPECT_EQ(tile.Position(), glm::vec3(0, 0, 0)) << "the ride of the last play is over";
}

TEST_F(MovingTilesTest, AConstantTileTakesTwiceItsTimePerLegWhateverTheDistance) {
    for (const char* move : {"0,1", "0,4"}) {
        SCOPED_TRACE(move);
        LoadStage(std::string("legend t Regular behaviour=Translating mode=Constant time=1 move=") + move +
                  "\n|t\n|S.E\n");
        auto& tile = TileAt<TranslatingTileComponent>(0, 0);
        const glm::vec3 farEnd = tile.initialPosition + tile.move;
        const int there = FramesUntil(400, [&] { return tile.Position() == farEnd; });
        EXPECT_NEAR(there, 120, 1) << "2 s out";
        const int back = FramesUntil(400, [&] { return tile.Position() == tile.initialPosition; });
        EXPECT_NEAR(back, 120, 2) << "2 s back";
        stage->Hide();
    }
}

TEST_F(MovingTilesTest, AConstantTileGoesOnShuttlingAfterItHasCarriedAZero) {
    LoadStage("legend t Regular behaviour=Translating mode=Constant time=1 move=0,2\n|t\n|S.E\n");
    auto& tile = TileAt<TranslatingTileComponent>(0, 0);
    const glm::vec3 farEnd = tile.initialPosition + tile.move;
    Frames(30);
    tile.Move();  // the ride of a zero that came to rest on it, to the far end
    ASSERT_GE(FramesUntil(120, [&] { return tile.Position() == farEnd; }), 0);
    const int back = FramesUntil(400, [&] { return tile.Position() == tile.initialPosition; });
    EXPECT_NEAR(back, 120, 2) << "a leg of 2 s home";
    const int out = FramesUntil(400, [&] { return tile.Position() == farEnd; });
    EXPECT_NEAR(out, 120, 2) << "and out again";
}

TEST_F(MovingTilesTest, APortableTileMovesOnceAndWithACallbackCountsAsMovedOnlyWhenItHasArrived) {
    LoadStage(
        "legend p Portable behaviour=Portable move=2,0\n"
        "|S.E\n"
        "|p\n");
    auto& tile = TileAt<PortableTileComponent>(1, 0);
    EXPECT_EQ(tile.behaviourType, TileBehaviourType::Portable);
    const glm::vec3 target{3, 0, 0};

    tile.Move(nullptr);
    EXPECT_TRUE(tile.hasMoved) << "without a callback, moved as soon as asked";
    EXPECT_TRUE(tile.isMoving);
    Advance(0.35f);
    tile.Move(nullptr);
    Advance(0.3f);  // 0.65 s
    EXPECT_TRUE(tile.isMoving);
    Frames(4);  // 0.72 s: asked twice, it still arrives 0.7 s after the first request
    EXPECT_FALSE(tile.isMoving);
    EXPECT_EQ(tile.Position(), target);
    tile.Move(nullptr);
    EXPECT_FALSE(tile.isMoving) << "asked once it is in place, it is not on its way again";
    EXPECT_TRUE(ReadPlayPosition(*stage, play, 1.0).has_value()) << "so the play can be read for a hint";

    ReplayStage();
    EXPECT_EQ(tile.Position(), glm::vec3(1, 0, 0));
    EXPECT_FALSE(tile.hasMoved);
    int calls = 0;
    tile.Move([&] {
        ++calls;
        EXPECT_TRUE(tile.hasMoved) << "moved before the callback runs";
        EXPECT_FALSE(tile.isMoving);
    });
    Advance(0.65f);
    EXPECT_FALSE(tile.hasMoved) << "with a callback, only once it has arrived";
    EXPECT_TRUE(tile.isMoving);
    Frames(4);
    EXPECT_TRUE(tile.hasMoved);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tile.Position(), target);
}

TEST_F(MovingTilesTest, TheRulesSeeAPlatformWhereItWasLaidOutThenNowhereThenAtItsPlace) {
    LoadStage(
        "legend g Regular child=2,3\n"
        "legend p Portable behaviour=Portable move=-2,0\n"
        "|S.g E\n"
        "|\n"
        "|   p\n");
    auto& platform = TileAt<PortableTileComponent>(2, 3);
    const Cell laidOut{2, 0, 3};
    const Cell place{0, 0, 3};
    const auto read = [&] { return ReadSceneBoard(*stage, play); };

    SceneBoard before = read();
    const auto index = before.IndexOf(&platform);
    ASSERT_TRUE(index);
    EXPECT_EQ(before.board.Tile(*index).platformTo, place);
    EXPECT_EQ(::TileAt(before.board, before.state, laidOut), index);
    EXPECT_EQ(::TileAt(before.board, before.state, place), std::nullopt);
    // The zero sliding up to the tile at 0,2 calls this platform, as the play state does.
    EXPECT_EQ(CalledPlatform(before.board, before.state, {0, 0, 1}, Direction::Right), index);

    platform.Move(nullptr);
    Advance(0.1f);
    const SceneBoard moving = read();
    EXPECT_FALSE(moving.IndexOf(&platform)) << "on its way it stands on no cell";

    Advance(0.65f);
    const SceneBoard after = read();
    const auto placed = after.IndexOf(&platform);
    ASSERT_TRUE(placed);
    EXPECT_TRUE(after.state.IsMoved(*placed));
    EXPECT_EQ(::TileAt(after.board, after.state, place), placed);
    EXPECT_EQ(::TileAt(after.board, after.state, laidOut), std::nullopt);
    EXPECT_EQ(CalledPlatform(after.board, after.state, {0, 0, 1}, Direction::Right), std::nullopt)
        << "it moves once";
}

TEST_F(MovingTilesTest, ARotatingArrowPushesEachWayInTurnFromTheStartOfEachTurn) {
    const struct {
        const char* directions;
        std::vector<Direction> everyTwoSeconds;
    } cases[] = {
        {"Up,Right", {Direction::Up, Direction::Right, Direction::Up, Direction::Right}},
        {"Up,Right,Down",
         {Direction::Up, Direction::Right, Direction::Down, Direction::Right, Direction::Up,
          Direction::Right}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directions);
        LoadStage(std::string("legend r Auto behaviour=RotatingArrow interval=2 directions=") + c.directions +
                  "\n|SrE\n");
        auto& arrow = TileAt<RotatingAutoTileComponent>(0, 1);
        EXPECT_NEAR(arrow.GetTransform().EulerAngles().y, 180.0f, 1e-3f) << "turned to Up at once";
        Advance(1.0f);
        for (std::size_t slot = 0; slot < c.everyTwoSeconds.size(); ++slot) {
            EXPECT_EQ(arrow.Direction(), c.everyTwoSeconds[slot]) << "at " << 1 + 2 * slot << " s";
            Advance(2.0f);
        }
        // Each play starts on the first direction.
        ReplayStage();
        EXPECT_EQ(arrow.Direction(), Direction::Up);
        Advance(1.0f);
        EXPECT_EQ(arrow.Direction(), Direction::Up);
        Advance(1.05f);
        EXPECT_EQ(arrow.Direction(), Direction::Right) << "the push changes as the turn begins";
        Advance(0.5f);
        EXPECT_NEAR(arrow.GetTransform().EulerAngles().y, 270.0f, 1e-3f) << "the arrow has turned to Right";
        stage->Hide();
    }
}

TEST_F(MovingTilesTest, ASpinningTileTurnsAQuarterASecondAndStartsEachPlayAsLaidOut) {
    LoadStage(
        "legend s Regular behaviour=Spinning speed=90\n"
        "|SsE\n");
    auto& tile = TileAt<RotationTileBehaviour>(0, 1);
    EXPECT_EQ(tile.behaviourType, TileBehaviourType::Rotation);
    Advance(1.0f);
    EXPECT_NEAR(tile.body->GetTransform().LocalEulerAngles().y, 90.0f, 0.01f);
    Advance(1.0f);
    EXPECT_NEAR(tile.body->GetTransform().LocalEulerAngles().y, 180.0f, 0.01f);
    EXPECT_FALSE(tile.vfxController->IsActive()) << "its effects never show";

    ReplayStage();
    EXPECT_NEAR(tile.body->GetTransform().LocalEulerAngles().y, 0.0f, 0.01f);
    EXPECT_FALSE(tile.vfxController->IsActive());
}

}  // namespace
