#include "input/camera_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "board/tile_component.h"
#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "input/camera_rig.h"
#include "input/camera_size.h"
#include "input/camera_states.h"
#include "input/swipe_data.h"
#include "rules/board_geometry.h"
#include "src/vector_printing.h"
#include "support/scoped_screen.h"
#include "zeros/zero_prefab.h"

namespace {

LevelData WithBounds(std::vector<glm::vec3> corners) {
    LevelData data;
    data.cameraBounds = std::move(corners);
    return data;
}

// Narrower than 9:16 the line goes on unclamped; wider screens keep the 9:16 size (about 10.29).
TEST(AutoSetSizeTest, TheSizeFollowsTheLineThroughTheReferenceShapesUpToNineBySixteen) {
    struct Case {
        int width;
        int height;
        float size;
    };
    for (const Case& c :
         {Case{400, 1000, 13.0f}, Case{300, 1000, 14.6667f}, Case{550, 1000, 10.5f}, Case{900, 1600, 10.2917f},
          Case{700, 1000, 10.2917f}, Case{1536, 2048, 10.2917f}, Case{1000, 1000, 10.2917f}}) {
        ScopedScreen screen{{c.width, c.height, 160.0f}};
        engine::Scene scene;
        engine::Camera& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
        AutoSetSize(camera);
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4f) << "aspect " << camera.Aspect();
    }
}

// The game camera as the scene builds it, on a 9:16 phone, initialised as at start-up.
class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() { AutoSetSize(*controller.cam); }

    CameraController& Built() {
        CameraController& built = BuildCameraRig(scene);
        built.Init();
        return built;
    }
    glm::vec3 CameraPosition() const { return controller.GetTransform().Position(); }
    // The point of the board (y = 0) that the camera shows at this viewport point.
    glm::vec3 OnBoard(float x, float y) const {
        const glm::vec3 start = controller.cam->ViewportToWorldPoint({x, y, 0.0f});
        const glm::vec3 forward = controller.GetTransform().Forward();
        return start - forward * (start.y / forward.y);
    }
    ZeroController& MakeZero() { return *scene.Instantiate(MakeZeroPrefab()).GetComponent<ZeroController>(); }
    // Where the followed zero stands; its target tile is wherever `tile` is put.
    void PlaceZero(const glm::vec3& position, ZeroController* which = nullptr) {
        (which ? which : zero)->GetTransform().SetPosition(position);
    }
    void PlaceTile(const glm::vec3& position) {
        zero->targetTile = &tile;
        tile.GetTransform().SetPosition(position);
    }
    void Frame() { scene.AdvanceFrame(1.0f / 60.0f); }

    ScopedScreen screen{{1080, 1920, 160.0f}};
    engine::Scene scene;
    CameraController& controller = Built();
    ZeroController* zero = &MakeZero();
    TileComponent& tile = scene.CreateObject("Tile").AddComponent<TileComponent>();
    // Far enough apart that they never hold the camera back.
    LevelData wideBounds = WithBounds({{-100, 0, -100}, {100, 0, 100}});
};

TEST_F(CameraControllerTest, EachBoardDirectionLiesInTheScreenQuadrantItsSwipeIsReadFrom) {
    const glm::vec3 focus = CameraRigDefinition{}.focus;
    EXPECT_NEAR(controller.cam->WorldToViewportPoint(focus).x, 0.5f, 1e-5f);
    EXPECT_NEAR(controller.cam->WorldToViewportPoint(focus).y, 0.5f, 1e-5f);
    for (Direction direction : {Direction::Up, Direction::Down, Direction::Right, Direction::Left}) {
        const glm::vec3 from = controller.cam->WorldToScreenPoint(focus);
        const glm::vec3 to = controller.cam->WorldToScreenPoint(focus + ToVector3(direction));
        EXPECT_EQ(SwipeData(glm::vec2(to - from)).WorldDirection(), direction)
            << "a finger following the board's direction " << static_cast<int>(direction);
    }
}

TEST_F(CameraControllerTest, ZeroPositionIsTheRestingPlaceWithoutTwoCorners) {
    PlaceZero({40, 3, -25});
    for (const LevelData& data : {LevelData{}, WithBounds({{-100, 0, -100}})}) {
        controller.Show(zero, data, {});
        EXPECT_EQ(controller.ZeroPosition(), controller.initialPosition);
        EXPECT_TRUE(controller.IsCurrentState<CameraStates::StaticState>());
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_EQ(CameraPosition(), controller.initialPosition) << "a static camera never moves";
    }
}

// A level shown with its board: framed below the bar, whatever camera bounds its level data still
// carries; a board too large to read whole is followed within the board's own bounds instead.
TEST_F(CameraControllerTest, ABoardThatFitsIsFramedAndStaysStillAndALargerOneIsFollowed) {
    controller.topBarShare = [] { return 0.1f; };
    std::vector<glm::vec3> small;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            small.emplace_back(static_cast<float>(row), 0.0f, static_cast<float>(column));
    PlaceZero({0, 0, 0});
    controller.Show(zero, wideBounds, small);
    EXPECT_TRUE(controller.IsCurrentState<CameraStates::StaticState>());
    EXPECT_FALSE(controller.Follows());
    EXPECT_EQ(CameraPosition(), controller.RestingPosition());
    EXPECT_NEAR(CameraPosition().y, controller.initialPosition.y, 1e-4f) << "only framed on the ground";
    const glm::vec3 middle = controller.cam->WorldToViewportPoint({2, 0, 2});
    EXPECT_NEAR(middle.x, 0.5f, 1e-3f);
    EXPECT_LT(middle.y, 0.5f) << "the middle of the board sits below the middle of the screen";
    for (const glm::vec3& corner : {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(4.5f, 0, 4.5f)}) {
        const glm::vec3 at = controller.cam->WorldToViewportPoint(corner);
        EXPECT_TRUE(at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 0.9f) << at.x << ", " << at.y;
    }

    std::vector<glm::vec3> large;
    for (int column = 0; column < 40; ++column) large.emplace_back(0.0f, 0.0f, static_cast<float>(column));
    controller.Show(zero, LevelData{}, large);
    EXPECT_TRUE(controller.IsCurrentState<CameraStates::FollowState>());
    PlaceZero({0, 0, 39});
    for (int i = 0; i < 240; ++i) Frame();
    const glm::vec3 far = controller.cam->WorldToViewportPoint({0, 0, 39});
    EXPECT_TRUE(far.x > 0.2f && far.x < 0.8f) << "the camera went after the zero: " << far.x;
}

TEST_F(CameraControllerTest, ZeroPositionIsClampedToTheBoundsOnTheGroundAxesOnly) {
    const glm::vec3 rest = controller.initialPosition;
    const glm::vec3 focus = controller.focus;
    controller.Show(zero, WithBounds({rest + glm::vec3(-2, -50, -3), rest + glm::vec3(4, -50, 5)}), {});
    EXPECT_TRUE(controller.IsCurrentState<CameraStates::FollowState>());

    PlaceZero(focus + glm::vec3(1, 7, -1));
    EXPECT_EQ(controller.ZeroPosition(), rest + glm::vec3(1, 0, -1))
        << "inside: as far from rest as the zero "
           "is from the focus";
    PlaceZero(focus + glm::vec3(-30, 7, 60));
    EXPECT_EQ(controller.ZeroPosition(), rest + glm::vec3(-2, 0, 5)) << "beyond: on the bounds";
    PlaceZero(focus + glm::vec3(30, -7, -60));
    EXPECT_EQ(controller.ZeroPosition(), rest + glm::vec3(4, 0, -3));
}

TEST_F(CameraControllerTest, TheCameraHeadsForTheViewThatCentresTheZeroOnAnyBoard) {
    EXPECT_NEAR(glm::distance(controller.focus, CameraRigDefinition{}.focus), 0.0f, 1e-4f)
        << "the focus is where the resting view is centred";
    controller.Show(zero, wideBounds, {});
    for (const glm::vec3& cell : {glm::vec3(0, 0, 0), glm::vec3(7, 0, 2), glm::vec3(-3, 0, 11)}) {
        PlaceZero(cell);
        controller.GetTransform().SetPosition(controller.ZeroPosition());
        const glm::vec3 viewport = controller.cam->WorldToViewportPoint(cell);
        EXPECT_NEAR(viewport.x, 0.5f, 1e-4f) << cell.x << ", " << cell.z;
        EXPECT_NEAR(viewport.y, 0.5f, 1e-4f) << cell.x << ", " << cell.z;
    }
}

TEST_F(CameraControllerTest, CornersWrittenTheWrongWayRoundPinTheCameraToTheSecond) {
    const glm::vec3 rest = controller.initialPosition;
    controller.Show(zero, WithBounds({rest + glm::vec3(4, 0, 5), rest + glm::vec3(-2, 0, -3)}), {});
    PlaceZero({1, 0, 1});
    EXPECT_EQ(controller.ZeroPosition(), rest + glm::vec3(-2, 0, -3));
}

TEST_F(CameraControllerTest, VisibilityIncludesTheMarginItself) {
    // A camera looking along +z from the origin, 10 x 10 units: viewport x = 0.5 + world x / 10.
    engine::Camera& square = scene.CreateObject("Square").AddComponent<engine::Camera>();
    square.SetAspect(1.0f);
    controller.cam = &square;
    struct Case {
        glm::vec3 position;
        bool visible;
    };
    for (const Case& c : {Case{{-2.5f, 0, 1}, true}, Case{{2.5f, 2.5f, 1}, true}, Case{{0, -2.5f, -9}, true},
                          Case{{-2.51f, 0, 1}, false}, Case{{0, 2.51f, 1}, false}, Case{{0, 0, 1}, true}})
        EXPECT_EQ(controller.IsVisible(c.position, 0.25f), c.visible)
            << c.position.x << ", " << c.position.y << ", " << c.position.z;
}

TEST_F(CameraControllerTest, TheCameraRestsWhileZeroAndTargetTileStayInTheirBoxes) {
    PlaceZero(OnBoard(0.5f, 0.5f));
    controller.Show(zero, wideBounds, {});
    // The zero wanders over its whole box, its target tile out to the edge of the wider one.
    const std::vector<std::pair<glm::vec2, glm::vec2>> walk = {
        {{0.36f, 0.36f}, {0.21f, 0.79f}}, {{0.64f, 0.64f}, {0.79f, 0.21f}}, {{0.5f, 0.36f}, {0.5f, 0.21f}}};
    for (const auto& [zeroAt, tileAt] : walk) {
        PlaceZero(OnBoard(zeroAt.x, zeroAt.y));
        PlaceTile(OnBoard(tileAt.x, tileAt.y));
        for (int i = 0; i < 10; ++i) Frame();
    }
    EXPECT_EQ(CameraPosition(), controller.initialPosition);
    EXPECT_EQ(controller.GetState<CameraStates::FollowState>().velocity, glm::vec3(0.0f));
}

TEST_F(CameraControllerTest, ATargetTileNearTheEdgeMovesTheCameraEvenWithTheZeroCentred) {
    PlaceZero(OnBoard(0.6f, 0.5f));
    PlaceTile(OnBoard(0.9f, 0.5f));
    controller.Show(zero, wideBounds, {});
    Frame();
    EXPECT_NE(CameraPosition(), controller.initialPosition);
}

TEST_F(CameraControllerTest, ANewZeroOutsideTheBoxIsGlidedToUntilBothBoxesHold) {
    PlaceZero(OnBoard(0.5f, 0.5f));
    controller.Show(zero, wideBounds, {});
    ZeroController& next = MakeZero();
    PlaceZero(OnBoard(0.95f, 0.9f), &next);
    next.targetTile = &tile;
    tile.GetTransform().SetPosition(next.Position());
    Frame();
    ASSERT_EQ(CameraPosition(), controller.initialPosition) << "the first zero is framed";

    controller.SetTarget(&next);
    std::vector<float> steps;
    float distance = glm::distance(CameraPosition(), controller.ZeroPosition());
    for (int frame = 0; frame < 120 && !controller.IsVisible(next.Position(), 0.35f); ++frame) {
        const glm::vec3 before = CameraPosition();
        Frame();
        steps.push_back(glm::distance(before, CameraPosition()));
        const float now = glm::distance(CameraPosition(), controller.ZeroPosition());
        ASSERT_LT(now, distance) << "frame " << frame << ": it only closes in";
        distance = now;
    }
    ASSERT_TRUE(controller.IsVisible(next.Position(), 0.35f)) << "the zero is framed again within 2 s";
    ASSERT_GE(steps.size(), 2u);
    EXPECT_LT(steps.back(), steps.front()) << "fast at first, slower near the goal";

    const glm::vec3 stopped = CameraPosition();
    EXPECT_GT(glm::distance(stopped, controller.ZeroPosition()), 0.1f) << "it stops short of the goal";
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(CameraPosition(), stopped) << "and stays while the zero is inside its box";
}

TEST_F(CameraControllerTest, WithoutAFollowedZeroTheCameraStays) {
    PlaceZero(OnBoard(0.99f, 0.99f));
    controller.Show(nullptr, wideBounds, {});
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(CameraPosition(), controller.initialPosition);
    EXPECT_EQ(controller.ZeroPosition(), controller.initialPosition);
}

TEST_F(CameraControllerTest, ShowPutsTheCameraBackAtRestForTheNextLevel) {
    PlaceZero(OnBoard(0.99f, 0.99f));
    controller.Show(zero, wideBounds, {});
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_NE(CameraPosition(), controller.initialPosition);

    controller.Show(zero, LevelData{}, {});
    EXPECT_EQ(CameraPosition(), controller.initialPosition);
    EXPECT_TRUE(controller.IsCurrentState<CameraStates::StaticState>());
    Frame();
    EXPECT_EQ(CameraPosition(), controller.initialPosition);
}

TEST_F(CameraControllerTest, TouchStateEasesToTheMovedGoalWithinTheBounds) {
    const glm::vec3 rest = controller.initialPosition;
    controller.Show(zero, WithBounds({rest + glm::vec3(-5, 0, -5), rest + glm::vec3(5, 0, 5)}), {});
    controller.ToTouchState();
    EXPECT_EQ(controller.targetPosition, rest) << "it starts from where the camera is";

    controller.MoveTargetPosition(controller.focus + glm::vec3(2, 0, 30));
    EXPECT_EQ(controller.targetPosition, rest + glm::vec3(2, 0, 5));
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(glm::distance(CameraPosition(), controller.targetPosition), 0.0f, 1e-3f);
}

}  // namespace
