#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "support/scoped_screen.h"

namespace engine {
namespace {

// A 400 × 400 window at the bottom-left of a canvas as large as the screen, onto a column of five
// 400 × 240 cells (1200 high), laid out by a grid that sizes the content. The content starts at its top.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<Canvas>().referenceResolution = {1000, 2000};
        GameObject& window = scene.CreateObject("ScrollView", &root);
        auto& windowRect = window.AddComponent<RectTransform>();
        windowRect.anchorMin = windowRect.anchorMax = windowRect.pivot = glm::vec2(0.0f);
        windowRect.sizeDelta = {400, 400};
        window.AddComponent<Image>();
        window.AddComponent<RectMask>();
        scroll = &window.AddComponent<ScrollView>();
        scroll->horizontal = false;

        GameObject& content = scene.CreateObject("Content", &window);
        auto& contentRect = content.AddComponent<RectTransform>();
        contentRect.anchorMin = {0.0f, 1.0f};
        contentRect.anchorMax = {1.0f, 1.0f};
        contentRect.pivot = {0.5f, 1.0f};
        contentRect.sizeDelta = {0, 0};
        grid = &content.AddComponent<GridLayout>();
        grid->cellSize = {400, 240};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->fitContent = true;
        for (int i = 0; i < 5; ++i) scene.CreateObject("Cell", &content).AddComponent<RectTransform>();
        scroll->content = &contentRect;
        connection =
            scroll->OnValueChanged().Connect([this](glm::vec2 position) { changes.push_back(position); });
        Frame();
    }

    void Frame() { scene.AdvanceFrame(1.0f / 60.0f); }
    InputSystem& Input() { return scene.Service<InputSystem>(); }

    ScopedScreen screen{{1000, 2000, 160.0f}};
    Scene scene;
    ScrollView* scroll = nullptr;
    GridLayout* grid = nullptr;
    std::vector<glm::vec2> changes;
    ScopedConnection connection;
};

TEST_F(ScrollViewTest, TheNormalizedPositionRunsFromTheBottomToTheTop) {
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
    scroll->SetNormalizedPosition({0.0f, 0.25f});
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 600.0f);  // 800 of range, 3/4 of it scrolled.
    scroll->SetNormalizedPosition({0.0f, 3.0f});
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
    // The content is no wider than the window: that axis stays at 0.
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0.0f);

    changes.clear();
    scroll->SetNormalizedPosition({0.0f, 0.5f});
    Frame();
    Frame();
    EXPECT_EQ(changes, (std::vector<glm::vec2>{{0.0f, 0.5f}}));
}

TEST_F(ScrollViewTest, DraggingMovesTheContentUpToItsEdgesThenItGlidesAndSlows) {
    Input().PressPointer({200, 200});
    Input().MovePointer({200, 150});  // Begins the drag here: the threshold does not move the content.
    Input().MovePointer({200, 100});  // Down: the content is already at its top.
    Frame();
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);

    Input().MovePointer({200, 250});
    Frame();
    Input().MovePointer({200, 450});
    Frame();
    // 300 up from where the drag began, whatever was held back at the edge before.
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.625f);
    EXPECT_GT(scroll->Velocity().y, 0.0f);

    Input().ReleasePointer({200, 450});
    Frame();
    const float afterRelease = scroll->NormalizedPosition().y;
    const float speedAfterRelease = scroll->Velocity().y;
    Frame();
    EXPECT_LT(scroll->NormalizedPosition().y, afterRelease);
    EXPECT_LT(scroll->Velocity().y, speedAfterRelease);
    for (int i = 0; i < 600 && scroll->Velocity().y != 0.0f; ++i) Frame();
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    EXPECT_GE(scroll->NormalizedPosition().y, 0.0f);

    // A press stops a glide at once.
    Input().PressPointer({200, 390});
    Input().MovePointer({200, 370});
    Input().MovePointer({200, 100});
    Frame();
    Frame();
    Input().ReleasePointer({200, 100});
    Frame();
    ASSERT_NE(scroll->Velocity().y, 0.0f);
    Input().PressPointer({200, 200});
    Frame();
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollViewTest, TheGridLaysOutItsShownChildrenAndSizesTheContent) {
    EXPECT_EQ(grid->ChildCount(), 5);
    EXPECT_EQ(grid->GetGameObject().GetComponent<RectTransform>()->Size(), glm::vec2(400, 1200));

    grid->constraint = GridConstraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->spacing = {10, 0};
    grid->padding = {20, 0, 5, 0};
    grid->cellSize = {200, 100};
    grid->GetGameObject().Children()[1]->SetActive(false);
    grid->Layout();
    EXPECT_EQ(grid->ChildCount(), 5);
    EXPECT_EQ(grid->GridSize(), glm::ivec2(4, 1));
    EXPECT_EQ(grid->GetGameObject().GetComponent<RectTransform>()->Size(),
              glm::vec2(20 + 4 * 200 + 3 * 10, 105));
    const auto& children = grid->GetGameObject().Children();
    EXPECT_EQ(children[0]->GetComponent<RectTransform>()->anchoredPosition, glm::vec2(120, -55));
    EXPECT_EQ(children[2]->GetComponent<RectTransform>()->anchoredPosition, glm::vec2(330, -55));

    // As many columns as fit the width: (450 − 40 + 10) ÷ 210 = 2.
    grid->fitContent = false;
    grid->constraint = GridConstraint::Flexible;
    grid->padding = {20, 20, 0, 0};
    grid->GetGameObject().GetComponent<RectTransform>()->SetSize({450, 300});
    EXPECT_EQ(grid->GridSize(), glm::ivec2(2, 2));
}

}  // namespace
}  // namespace engine
