#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "board/collectable_controller.h"
#include "board/rotating_auto_tile_component.h"
#include "board/translating_tile_component.h"
#include "board/trapdoor_component.h"
#include "engine/scene/game_object.h"
#include "src/vector_printing.h"
#include "src/zeros/play_fixture.h"

namespace {

using Cell = std::pair<int, int>;

// The moving, timed and collectable parts of the board met by a real zero, slid by swipes through the
// play's rules.
class TilesWithZerosTest : public PlayFixture {
public:
    TilesWithZerosTest() { driver->appliesHeat = false; }

    void SwipeAndRest(Direction direction) {
        Swipe(direction);
        ASSERT_TRUE(AdvanceUntil([&] { return ZeroAt(0).IsInTargetPosition(); }));
    }

    template <typename Kind>
    Kind& TileOf(int row, int column) {
        auto* tile = dynamic_cast<Kind*>(Tile(row, column));
        EXPECT_NE(tile, nullptr) << "no such tile at " << row << "," << column;
        return *tile;
    }
};

TEST_F(TilesWithZerosTest, AZeroRidesATransportTileAsOneAndBothArriveAfterPointNinetySixSeconds) {
    LoadStage(
        "legend t Regular behaviour=Translating move=0,3\n"
        "|t\n"
        "|S\n"
        "|E\n");
    auto& tile = TileOf<TranslatingTileComponent>(0, 0);
    ZeroController& zero = ZeroAt(0);
    Swipe(Direction::Up);
    ASSERT_TRUE(AdvanceUntil([&] { return zero.IsInTranslation(); }));

    int frames = 0;
    float widestGap = 0.0f;
    while (zero.IsInTranslation() && frames < 120) {
        Frame();
        ++frames;
        widestGap = std::max(widestGap, glm::distance(zero.Position(), tile.Position()));
        if (zero.IsInTranslation()) {
            EXPECT_NE(tile.Position(), glm::vec3(0, 0, 3)) << "the tile came first";
        }
    }
    EXPECT_NEAR(frames * kFrame, 0.96f, kFrame);
    EXPECT_EQ(zero.Position(), glm::vec3(0, 0, 3));
    EXPECT_EQ(tile.Position(), glm::vec3(0, 0, 3));
    EXPECT_LT(widestGap, 0.01f) << "the zero stays on its tile all the way";
}

TEST_F(TilesWithZerosTest, ARideWaitsWhileAnotherZeroStandsAtItsFarEnd) {
    // Zero01 stands at the far end (0, 3) of the transport tile; Zero02 comes to rest on the tile.
    LoadStage(
        "legend t Regular behaviour=Translating move=0,3\n"
        "|t..S\n"
        "|S\n"
        "|E\n");
    ZeroController& waiting = ZeroAt(0);
    ASSERT_EQ(waiting.Position(), glm::vec3(0, 0, 3));
    ZeroController& rider = ZeroAt(1);
    Select(1);
    Swipe(Direction::Up);
    Advance(1.5f);
    EXPECT_FALSE(rider.IsInTranslation());
    EXPECT_EQ(rider.Position(), glm::vec3(0, 0, 0)) << "no ride onto the other zero";

    waiting.MoveTo(Tile(1, 0));
    ASSERT_TRUE(AdvanceUntil([&] { return rider.IsInTranslation(); }, 0.5f)) << "the far end is free";
    ASSERT_TRUE(AdvanceUntil([&] { return !rider.IsInTranslation(); }));
    EXPECT_EQ(rider.Position(), glm::vec3(0, 0, 3));
}

TEST_F(TilesWithZerosTest, AVanishingTileStaysUnderAZeroThatIsNoLongerSelected) {
    LoadStage(
        "legend h Regular doesHide=yes\n"
        "|S.h\n"
        "|\n"
        "|S..E\n");
    Select(0);
    SwipeAndRest(Direction::Right);
    TileComponent* vanishing = Tile(0, 2);
    Advance(0.5f);
    ASSERT_TRUE(vanishing->IsActive());

    Select(1);
    Advance(1.0f);
    EXPECT_TRUE(vanishing->IsActive()) << "Zero01 still stands on it";

    Select(0);
    SwipeAndRest(Direction::Left);
    Advance(0.1f);
    EXPECT_FALSE(vanishing->IsActive()) << "gone once the zero has left it";
}

TEST_F(TilesWithZerosTest, ATrapdoorOpensBehindTheZeroBlocksTheWayBackAndIsClosedInTheNextPlay) {
    // The zero comes to rest on the trapdoor from above, slides off to the left and back.
    LoadStage(
        "|  S\n"
        "|..T\n"
        "|E\n");
    auto& trapdoor = TileOf<TrapdoorComponent>(1, 2);
    const auto doorAngle = [&] { return trapdoor.body->GetTransform().EulerAngles().x; };
    SwipeAndRest(Direction::Down);
    EXPECT_EQ(ZeroAt(0).Position(), glm::vec3(1, 0, 2));
    Advance(1.0f);
    EXPECT_NEAR(doorAngle(), 0.0f, 1e-3f) << "closed under the resting zero";

    Swipe(Direction::Left);
    while (glm::round(ZeroAt(0).Position()) == trapdoor.Position()) {
        EXPECT_NEAR(doorAngle(), 0.0f, 1e-3f) << "closed while the zero is still on it";
        Frame();
    }
    EXPECT_NEAR(doorAngle(), 0.0f, 1e-3f) << "the frame the zero slid off";
    Frame();
    EXPECT_GT(doorAngle(), 1.0f) << "swinging open the frame after";

    ASSERT_TRUE(AdvanceUntil([&] { return ZeroAt(0).IsInTargetPosition(); }));
    SwipeAndRest(Direction::Right);
    EXPECT_EQ(ZeroAt(0).Position(), glm::vec3(1, 0, 1)) << "the used trapdoor ends the slide before it";
    Frame();
    EXPECT_EQ(MarkedCells(), (std::set<Cell>{{1, 0}})) << "nor is it offered as a move";

    ReplayStage();
    EXPECT_NEAR(doorAngle(), 0.0f, 1e-3f);
    SwipeAndRest(Direction::Down);
    EXPECT_EQ(ZeroAt(0).Position(), glm::vec3(1, 0, 2)) << "crossable again";
}

TEST_F(TilesWithZerosTest, AZeroReachingARotatingArrowIsPushedTheWayItPointsAtThatMoment) {
    // The arrow at 1,3 turns between Up (to 0,3) and Right (to 1,4) every 2 s; the zero reaches it 0.3 s
    // after the swipe.
    const struct {
        const char* name;
        float swipeBeforeTheTurn;
        glm::vec3 restingCell;
    } cases[] = {
        {"reached before the turn", 1.0f, {1, 0, 4}},
        {"turned while the zero was on its way", 0.15f, {0, 0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadStage(
            "legend r Auto behaviour=RotatingArrow interval=2 directions=Up,Right\n"
            "|   .\n"
            "|S..r.\n"
            "|E\n");
        auto& arrow = TileOf<RotatingAutoTileComponent>(1, 3);
        ASSERT_TRUE(AdvanceUntil([&] { return arrow.Direction() == Direction::Right; }));
        Advance(2.0f - c.swipeBeforeTheTurn);
        ASSERT_EQ(arrow.Direction(), Direction::Right) << "at the swipe";
        Swipe(Direction::Right);
        ASSERT_TRUE(AdvanceUntil([&] { return ZeroAt(0).Position() == c.restingCell; }, 3.0f));
        Advance(0.5f);
        EXPECT_EQ(ZeroAt(0).Position(), c.restingCell);
    }
}

TEST_F(TilesWithZerosTest, AZeroSlidingThroughACherryBitesItOnceAndTheNextPlayOffersItAgain) {
    std::vector<std::pair<CollectableID, CollectableType>> pickUps;
    engine::ScopedConnection listening =
        CollectableController::TriggerEnterEvent.Connect([&](CollectableID id, CollectableType type) {
            pickUps.push_back({id, type});
        });
    LoadStage(
        "|S...\n"
        "|E\n"
        "collectable Cherry Collectable002 0,2\n");
    CollectableController& cherry = *stage->collectables.at(0);
    const glm::vec3 fullSize = cherry.GetTransform().localScale;

    ClearSounds();
    SwipeAndRest(Direction::Right);
    EXPECT_EQ(pickUps, (std::vector<std::pair<CollectableID, CollectableType>>{
                           {CollectableID::Collectable002, CollectableType::Cherry}}));
    const std::vector<std::string> sounds = PlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Bite"), 1);
    EXPECT_LT(cherry.GetTransform().localScale.x, fullSize.x) << "shrinking";
    Advance(0.5f);
    EXPECT_FALSE(cherry.IsActive());

    ReplayStage();
    EXPECT_TRUE(cherry.IsActive());
    EXPECT_EQ(cherry.GetTransform().localScale, fullSize);
}

}  // namespace
