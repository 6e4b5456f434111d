#include "input/touch_panel_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/scoped_screen.h"

namespace {

// The board seen from above on a 1000 × 2000 screen: a zero with its own panel at the screen's centre,
// on a ground panel that covers the rest. Every tap and swipe is written down.
class TouchPanelTest : public ::testing::Test {
protected:
    TouchPanelTest() {
        engine::GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().localPosition = {0, 10, 0};
        cameraObject.GetTransform().SetLocalEulerAngles({90, 0, 0});
        cameraObject.AddComponent<engine::Camera>().orthographicSize = 10.0f;

        engine::GameObject& ground = scene.CreateObject("Ground");
        ground.GetTransform().localPosition = {0, -0.5f, 0};
        ground.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
        Record(ground.AddComponent<TouchPanelController>(), "Ground");

        zero = &scene.CreateObject("Zero");
        zero->AddComponent<engine::SphereCollider>();
        Record(zero->AddComponent<TouchPanelController>(), "Zero01");
    }

    // Names the panel and writes down every tap and swipe it raises.
    void Record(TouchPanelController& panel, const std::string& id) {
        panel.SetID(id);
        listeners.emplace_back(panel.Tapped().Connect([this](const TapData& tap) { taps.push_back(tap); }));
        listeners.emplace_back(
            panel.Swiped().Connect([this](const SwipeData& swipe) { swipes.push_back(swipe); }));
    }

    engine::InputSystem& Input() { return scene.Service<engine::InputSystem>(); }
    void Frame() { scene.AdvanceFrame(1.0f / 60.0f); }
    void Drag(std::initializer_list<glm::vec2> offsets) {
        for (const glm::vec2& offset : offsets) {
            Input().MovePointer(onZero + offset);
            Frame();
        }
    }

    ScopedScreen screen{{1000, 2000, 160.0f}};
    engine::Scene scene;
    engine::GameObject* zero = nullptr;
    const glm::vec2 onZero{500, 1000};
    std::vector<TapData> taps;
    std::vector<SwipeData> swipes;
    std::vector<engine::ScopedConnection> listeners;
};

TEST_F(TouchPanelTest, AStrokeRaisesOneSwipeTheMomentItFirstPassesTwentyPixels) {
    Input().PressPointer(onZero);
    Frame();
    // 12, 16 is exactly 20 pixels: not beyond. 12.006, 16.008 is 20.01.
    Drag({{6, 8}, {12, 16}});
    EXPECT_TRUE(swipes.empty());
    Drag({{12.006f, 16.008f}, {30, 40}, {3, 4}, {-30, 40}});
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].id, "Zero01");
    EXPECT_NEAR(swipes[0].magnitude, 20.01f, 1e-3f);
    // The direction is the one the displacement had at that moment, whatever the finger does next.
    EXPECT_EQ(swipes[0].WorldDirection(), Direction::Right);

    Input().ReleasePointer(onZero + glm::vec2(-60, 80));
    Frame();
    EXPECT_EQ(swipes.size(), 1u);
    EXPECT_TRUE(taps.empty());

    // The next stroke is the next swipe.
    Input().PressPointer(onZero);
    Frame();
    Drag({{-30, 40}, {-60, 80}});
    ASSERT_EQ(swipes.size(), 2u);
    EXPECT_EQ(swipes[1].value, glm::vec2(-30, 40));
    EXPECT_EQ(swipes[1].WorldDirection(), Direction::Up);
}

TEST_F(TouchPanelTest, ATapInTheFrameOfAStrokesReleaseIsTaken) {
    Input().PressPointer({900, 1900});
    Frame();
    Input().MovePointer({940, 1950});
    Frame();
    Input().ReleasePointer({940, 1950});
    Input().PressPointer(onZero);
    Input().ReleasePointer(onZero);
    Frame();
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].id, "Ground");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].id, "Zero01");
}

TEST_F(TouchPanelTest, AClickRaisesOneTapWithThePanelsId) {
    Input().PressPointer(onZero);
    Input().ReleasePointer(onZero + glm::vec2(3, 0));
    Input().PressPointer({900, 1900});
    Input().ReleasePointer({900, 1900});
    Frame();
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0].id, "Zero01");
    EXPECT_EQ(taps[0].position, glm::vec2(503, 1000));
    EXPECT_EQ(taps[1].id, "Ground");
    EXPECT_TRUE(swipes.empty());
}

TEST_F(TouchPanelTest, AnInterfacePanelAboveTheBoardTakesTheTap) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().referenceResolution = {1000, 2000};
    engine::GameObject& bar = scene.CreateObject("LevelPanels", &canvas);
    auto& rect = bar.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.45f};
    rect.anchorMax = {1.0f, 0.55f};
    rect.sizeDelta = glm::vec2(0.0f);
    bar.AddComponent<engine::Image>();
    Record(bar.AddComponent<TouchPanelController>(), "LevelPanels");

    Input().PressPointer(onZero);
    Input().ReleasePointer(onZero);
    Frame();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].id, "LevelPanels");
}

TEST_F(TouchPanelTest, APanelSwitchedOffRaisesNothing) {
    // The zero's visual states switch its panel off while it must not be tapped; the press then lands on
    // the ground.
    zero->SetActive(false);
    Input().PressPointer(onZero);
    Input().ReleasePointer(onZero);
    Frame();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].id, "Ground");
}

TEST(SwipeDataTest, TheScreenQuadrantsAreTheBoardDirections) {
    struct Case {
        glm::vec2 value;
        Direction direction;
    };
    const Case cases[] = {
        {{-1, 1}, Direction::Up},    {{1, 1}, Direction::Right},    {{1, -1}, Direction::Down},
        {{-1, -1}, Direction::Left}, {{0, 30}, Direction::None},    {{-30, 0}, Direction::None},
        {{0, 0}, Direction::None},   {{-100, 0.5f}, Direction::Up},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeData(c.value).WorldDirection(), c.direction) << c.value.x << ", " << c.value.y;
    EXPECT_TRUE(SwipeData({3, 4}).id.empty());
    EXPECT_FLOAT_EQ(SwipeData("Zero02", {3, 4}).magnitude, 5.0f);
}

}  // namespace
