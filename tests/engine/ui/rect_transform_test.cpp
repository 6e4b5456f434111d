#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "support/scoped_screen.h"

namespace engine {
namespace {

void ExpectCorners(const RectTransform& rect, glm::vec2 min, glm::vec2 max) {
    const auto corners = rect.ScreenCorners();
    const glm::vec2 expected[] = {min, {min.x, max.y}, max, {max.x, min.y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << "corner " << i;
    }
}

TEST(CanvasTest, ScalesWithTheScreenBetweenWidthAndHeight) {
    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f}, {{2160, 1920}, 0.0f, 2.0f}, {{2160, 1920}, 1.0f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},   {{2160, 960}, 0.5f, 1.0f},  {{1080, 3840}, 0.5f, std::sqrt(2.0f)},
    };
    Scene scene;
    auto& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    for (const Case& c : cases) {
        ScopedScreen screen{{c.screen.x, c.screen.y, 160.0f}};
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(CanvasTest, ExpandingFitsTheShorterSideSoTheReferenceAlwaysFits) {
    struct Case {
        glm::ivec2 screen;
        float scale;
        glm::vec2 size;
    };
    const Case cases[] = {
        {{720, 1280}, 2.0f / 3.0f, {1080, 1920}},         // the reference's own shape
        {{720, 1560}, 2.0f / 3.0f, {1080, 2340}},         // a tall phone: longer
        {{1536, 2048}, 2048.0f / 1920.0f, {1440, 1920}},  // a tablet: wider
        {{1920, 1080}, 0.5625f, {3413.333f, 1920}},       // landscape
    };
    Scene scene;
    auto& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.expand = true;
    canvas.matchWidthOrHeight = 1.0f;  // ignored while expanding
    for (const Case& c : cases) {
        ScopedScreen screen{{c.screen.x, c.screen.y, 160.0f}};
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas.Size().x, c.size.x, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas.Size().y, c.size.y, 0.01f) << c.screen.x << "x" << c.screen.y;
    }
}

// A reference canvas of 1080 × 1920 on a screen of half that size: one canvas unit is half a pixel.
class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() {
        GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<Canvas>().referenceResolution = {1080, 1920};
        canvas = &root;
    }
    RectTransform& Element(GameObject* parent = nullptr) {
        return scene.CreateObject("Element", parent ? parent : canvas).AddComponent<RectTransform>();
    }

    ScopedScreen screen{{540, 960, 160.0f}};
    Scene scene;
    GameObject* canvas = nullptr;
};

TEST_F(RectTransformTest, FixedAnchorsKeepTheSizeAndPlaceThePivot) {
    RectTransform& corner = Element();
    corner.anchorMin = corner.anchorMax = {1.0f, 0.0f};  // The bottom-right corner.
    corner.pivot = {1.0f, 0.0f};
    corner.anchoredPosition = {-10, 10};
    corner.sizeDelta = {100, 50};
    ExpectCorners(corner, {485, 5}, {535, 30});
    EXPECT_EQ(corner.Size(), glm::vec2(100, 50));
}

TEST_F(RectTransformTest, SpreadAnchorsStretchWithTheParent) {
    RectTransform& panel = Element();
    panel.StretchToParent();
    panel.sizeDelta = {-40, -40};  // 20 units in from every side.
    ExpectCorners(panel, {10, 10}, {530, 950});

    RectTransform& child = Element(&panel.GetGameObject());
    child.anchorMin = {0.0f, 0.5f};
    child.anchorMax = {0.5f, 0.5f};
    child.pivot = {0.0f, 0.5f};
    child.sizeDelta = {0, 200};
    ExpectCorners(child, {10, 430}, {270, 530});
}

TEST_F(RectTransformTest, ScaleAndTurnApplyAboutThePivot) {
    RectTransform& button = Element();
    button.sizeDelta = {200, 100};  // Centred on the canvas: (270, 480) on the screen.
    button.GetTransform().localScale = {2, 2, 1};
    ExpectCorners(button, {170, 430}, {370, 530});
    EXPECT_TRUE(button.ContainsScreenPoint({175, 435}));

    button.GetTransform().localScale = {1, 1, 1};
    button.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Turned a quarter: 100 units wide and 200 high, that is 50 × 100 pixels.
    EXPECT_TRUE(button.ContainsScreenPoint({270, 525}));
    EXPECT_FALSE(button.ContainsScreenPoint({315, 480}));

    button.GetTransform().localScale = {0, 0, 1};  // Shrunk to nothing, it covers nothing.
    EXPECT_FALSE(button.ContainsScreenPoint({270, 480}));
}

TEST_F(RectTransformTest, ScreenPointsReadInTheElementsOwnSpace) {
    RectTransform& element = Element();
    element.pivot = {0.0f, 0.0f};
    element.sizeDelta = {200, 100};
    const glm::vec2 local = element.ScreenToLocalPoint({290, 500});
    EXPECT_NEAR(local.x, 40.0f, 1e-3f);
    EXPECT_NEAR(local.y, 40.0f, 1e-3f);
}

TEST_F(RectTransformTest, AnElementOutsideEveryCanvasHasNone) {
    GameObject& loose = scene.CreateObject("Loose");
    EXPECT_EQ(loose.AddComponent<RectTransform>().GetCanvas(), nullptr);
    GameObject& broken = scene.CreateObject("Plain", canvas);  // No rectangle between it and the canvas.
    EXPECT_EQ(scene.CreateObject("Inside", &broken).AddComponent<RectTransform>().GetCanvas(), nullptr);
    EXPECT_NE(Element().GetCanvas(), nullptr);
}

}  // namespace
}  // namespace engine
