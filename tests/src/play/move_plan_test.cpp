#include "play/move_plan.h"

#include <gtest/gtest.h>

#include <string>

#include "board/scene_board.h"
#include "data/config.h"
#include "src/zeros/play_fixture.h"

namespace {

// A stroke Right from S: the swipe ends on the arrow, which pushes the zero onto the teleport at (0, 4),
// which puts it on (2, 4), where it rests.
const std::string kArrowThenTeleport = "legend a Regular child=2,4\n|S.>.a\n|\n|E   .\n";

class MovePlanTest : public PlayFixture {
public:
    MovePlan PlanOf(const std::string& stageText) {
        LoadStage(stageText);
        const SceneBoard scene = ReadSceneBoard(*stage, level.play);
        const MoveResult move =
            ResolveMove(scene.board, scene.state, 0, Direction::Right, Config::levelMaxSize);
        return MovePlan(*stage, scene, move, 0);
    }
};

TEST_F(MovePlanTest, TheLegsAfterTheSwipeArePlayedInOrderAndTheZeroRestsWhereTheMoveEnds) {
    MovePlan plan = PlanOf(kArrowThenTeleport);
    EXPECT_EQ(plan.Take(MoveLeg::Kind::ArrowPush, *Tile(0, 2), 0), Tile(0, 4));
    EXPECT_FALSE(plan.RestsOn(*Tile(0, 4), 0)) << "a leg is still to come";
    EXPECT_EQ(plan.Take(MoveLeg::Kind::Teleport, *Tile(0, 4), 0), Tile(2, 4));
    EXPECT_TRUE(plan.RestsOn(*Tile(2, 4), 0));
    EXPECT_EQ(plan.Take(MoveLeg::Kind::Teleport, *Tile(2, 4), 0), nullptr);
    EXPECT_TRUE(plan.RestsOn(*Tile(2, 4), 0)) << "asked again where the move ends, it still holds";
}

TEST_F(MovePlanTest, ARoundOfArrowsIsPlayedOnceAndNeverBringsTheZeroToRest) {
    MovePlan plan = PlanOf("|S>.v\n| ^.<\n|E\n");
    EXPECT_EQ(plan.Take(MoveLeg::Kind::ArrowPush, *Tile(0, 1), 0), Tile(0, 3));
    EXPECT_EQ(plan.Take(MoveLeg::Kind::ArrowPush, *Tile(0, 3), 0), Tile(1, 3));
    EXPECT_EQ(plan.Take(MoveLeg::Kind::ArrowPush, *Tile(1, 3), 0), Tile(1, 1));
    EXPECT_EQ(plan.Take(MoveLeg::Kind::ArrowPush, *Tile(1, 1), 0), Tile(0, 1));
    EXPECT_FALSE(plan.RestsOn(*Tile(0, 1), 0)) << "the first arrow pushes it round again";
}

TEST_F(MovePlanTest, AShuttleTheSwipeEndsOnGivesItsRide) {
    MovePlan plan = PlanOf("legend m Regular behaviour=Translating move=2,0\n|S.m\n|\n|E.\n");
    EXPECT_EQ(plan.Take(MoveLeg::Kind::Ride, *Tile(0, 2), 0), Tile(0, 2));
    EXPECT_TRUE(plan.RestsOn(*Tile(0, 2), 0)) << "carried on its own tile";
}

TEST_F(MovePlanTest, APlanNoLongerHoldsOffItsPathAfterALaterStrokeOrOnABoardWithTimedTiles) {
    {
        SCOPED_TRACE("an arrival off the path");
        MovePlan plan = PlanOf(kArrowThenTeleport);
        EXPECT_EQ(plan.Take(MoveLeg::Kind::Teleport, *Tile(0, 4), 0), nullptr);
        EXPECT_EQ(plan.Take(MoveLeg::Kind::ArrowPush, *Tile(0, 2), 0), nullptr);
        EXPECT_FALSE(plan.RestsOn(*Tile(2, 4), 0));
    }
    {
        SCOPED_TRACE("a later stroke");
        MovePlan plan = PlanOf(kArrowThenTeleport);
        EXPECT_FALSE(plan.RestsOn(*Tile(2, 4), 1));
        EXPECT_EQ(plan.Take(MoveLeg::Kind::ArrowPush, *Tile(0, 2), 1), nullptr);
        EXPECT_EQ(plan.Take(MoveLeg::Kind::ArrowPush, *Tile(0, 2), 0), nullptr) << "and it is over for good";
    }
    for (const char* timed : {"legend b Regular behaviour=Blinking blinksTo=Hazard delay=1 interval=2",
                              "legend b Regular behaviour=Translating mode=Constant move=0,-1"}) {
        SCOPED_TRACE(timed);
        MovePlan plan = PlanOf(std::string(timed) + "\n" + kArrowThenTeleport + "|  b.\n");
        EXPECT_EQ(plan.Take(MoveLeg::Kind::ArrowPush, *Tile(0, 2), 0), nullptr);
        EXPECT_FALSE(plan.RestsOn(*Tile(2, 4), 0));
    }
}

}  // namespace
