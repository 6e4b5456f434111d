#include "screens/scroll_rect_snap_behaviour.h"

#include <gtest/gtest.h>

#include "engine/events/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace {

// A 240-wide window onto a row of ten 100-wide cells, 20 apart, inside 10 of padding at each end: the
// content is 1200 wide, 960 of it scrolls, so one cell is exactly 0.125 of the normalized range.
class ScrollRectSnapBehaviourTest : public ::testing::Test {
protected:
    ScrollRectSnapBehaviourTest() {
        engine::GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        engine::GameObject& window = scene.CreateObject("Row", &root);
        auto& windowRect = window.AddComponent<engine::RectTransform>();
        windowRect.sizeDelta = {240, 100};
        scroll = &window.AddComponent<engine::ScrollView>();
        scroll->vertical = false;

        engine::GameObject& content = scene.CreateObject("Content", &window);
        auto& contentRect = content.AddComponent<engine::RectTransform>();
        contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = glm::vec2(0.0f, 1.0f);
        grid = &content.AddComponent<engine::GridLayout>();
        grid->cellSize = {100, 100};
        grid->spacing = {20, 0};
        grid->padding = {10, 10, 0, 0};
        grid->constraint = engine::GridConstraint::FixedRowCount;
        grid->fitContent = true;
        for (int i = 0; i < 10; ++i)
            scene.CreateObject("Cell", &content).AddComponent<engine::RectTransform>();
        scroll->content = &contentRect;

        snap = &window.AddComponent<ScrollRectSnapBehaviour>();
        snap->gridLayoutGroup = grid;
        connection = scroll->OnValueChanged().Connect(snap, &ScrollRectSnapBehaviour::OnValueChanged);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.AdvanceFrame(1.0f / 60.0f);
    }

    engine::Scene scene;
    engine::ScrollView* scroll = nullptr;
    engine::GridLayout* grid = nullptr;
    ScrollRectSnapBehaviour* snap = nullptr;
    engine::ScopedConnection connection;
};

TEST_F(ScrollRectSnapBehaviourTest, TheNearestCellIsChosenAndHalfwayKeepsTheLowerOne) {
    Frames(1);
    ASSERT_FLOAT_EQ(snap->NormalizedStep().x, 0.125f);

    snap->OnValueChanged({0.3125f, 0.0f});  // Exactly halfway between cells 2 and 3.
    EXPECT_EQ(snap->index, 2);
    EXPECT_FLOAT_EQ(snap->target.x, 0.25f);

    snap->OnValueChanged({0.32f, 0.0f});
    EXPECT_EQ(snap->index, 3);
    snap->OnValueChanged({0.0f, 0.0f});
    EXPECT_EQ(snap->index, 0);
    snap->OnValueChanged({1.0f, 0.0f});
    EXPECT_EQ(snap->index, 8);  // The last position a cell can be brought to: 8 × 0.125 = 1.
}

TEST_F(ScrollRectSnapBehaviourTest, AnIndexIsKeptWithinTheCellsAndOnePastTheLast) {
    snap->SetIndex(10);
    EXPECT_EQ(snap->index, 10);
    snap->SetIndex(11);
    EXPECT_EQ(snap->index, 10);
    snap->SetIndex(-1);
    EXPECT_EQ(snap->index, 0);
}

TEST_F(ScrollRectSnapBehaviourTest, HiddenCellsTakeNoPlaceInTheSnapping) {
    // Eight cells shown: 960 wide, 720 of it scrolls, one cell is 120 of it.
    for (int i = 8; i < 10; ++i)
        grid->GetGameObject().Children()[static_cast<std::size_t>(i)]->SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(snap->NormalizedStep().x, 1.0f / 6.0f);
    snap->SetIndex(10);
    EXPECT_EQ(snap->index, 8);
    snap->OnValueChanged({1.0f, 0.0f});
    EXPECT_EQ(snap->index, 6) << "the end of the row is the last cell that fits the window there";
}

TEST_F(ScrollRectSnapBehaviourTest, ItStartsOnItsIndexAndGlidesOntoTheNearestCellWhenLetGo) {
    snap->index = 3;
    Frames(2);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0.375f);

    scroll->SetNormalizedPosition({0.3f, 0.0f});  // Let go nearer cell 2 than cell 3.
    Frames(1);
    EXPECT_EQ(snap->index, 2);
    Frames(120);
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.25f, 1e-4f);
}

TEST_F(ScrollRectSnapBehaviourTest, LockedByIndexItGlidesAllTheWayToItsCellAndBackThereWhenScrolled) {
    snap->SetLockByIndex(true);
    Frames(2);
    // On its way it passes near cells 1 to 6; none of them may take over.
    snap->SetIndex(7);
    Frames(120);
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.875f, 1e-4f);

    scroll->SetNormalizedPosition({0.1f, 0.0f});
    Frames(120);
    EXPECT_EQ(snap->index, 7);
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.875f, 1e-4f);
}

}  // namespace
