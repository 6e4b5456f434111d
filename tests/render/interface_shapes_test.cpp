// The interface pass's shapes, drawn for real on a canvas of the screen's own size: rounded corners and
// ellipses leave their corners clear, fills show only their part, a mask clips, colours blend by opacity.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/frontend/renderer.h"
#include "engine/frontend/window.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine::frontend {
namespace {

constexpr int kSize = 400;
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

class InterfaceShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.width = kSize;
        settings.height = kSize;
        settings.hidden = true;
        settings.resizable = false;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_NE(window, nullptr) << error;
        Screen::Set({kSize, kSize, 160.0f});
        // A black backdrop: the camera sees nothing but its background.
        GameObject& eye = scene.CreateObject("Camera");
        eye.AddComponent<Camera>().backgroundColor = colors::Black;
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>().referenceResolution = {kSize, kSize};
        renderer = std::make_unique<Renderer>(RendererSettings{});
    }

    // An image covering the screen rectangle from `min` to `max` (pixels from the bottom-left).
    Image& Shape(const glm::vec2& min, const glm::vec2& max, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject("Shape", parent != nullptr ? parent : canvas);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
        rect.anchoredPosition =
            parent != nullptr ? min - parent->GetComponent<RectTransform>()->ScreenCorners()[0] : min;
        rect.sizeDelta = max - min;
        auto& image = object.AddComponent<Image>();
        image.color = kRed;
        return image;
    }

    // The colour drawn at a screen point, counted from the bottom-left.
    glm::vec3 At(const RgbaImage& picture, int x, int y) const {
        const std::uint8_t* p = picture.At(x, kSize - 1 - y);
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    RgbaImage Draw() {
        renderer->DrawFrame(scene, {kSize, kSize});
        return renderer->ReadFrame({kSize, kSize});
    }
    static bool IsRed(const glm::vec3& c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }
    static bool IsBlack(const glm::vec3& c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; }

    std::unique_ptr<Window> window;
    Scene scene;
    GameObject* canvas = nullptr;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(InterfaceShapesTest, RoundedCornersAndEllipsesLeaveTheirCornersClear) {
    Image& rounded = Shape({0, 0}, {200, 100});
    rounded.shape = ImageShape::RoundedRectangle;
    rounded.cornerRadius = 40.0f;
    Shape({200, 200}, {400, 300}).shape = ImageShape::Ellipse;
    const RgbaImage picture = Draw();
    EXPECT_TRUE(IsRed(At(picture, 100, 50)));
    EXPECT_TRUE(IsRed(At(picture, 100, 2))) << "the straight edge between the corners";
    EXPECT_TRUE(IsBlack(At(picture, 3, 3))) << "the rounded corner";
    EXPECT_TRUE(IsRed(At(picture, 20, 20))) << "inside the corner's arc";
    EXPECT_TRUE(IsRed(At(picture, 300, 250)));
    EXPECT_TRUE(IsRed(At(picture, 205, 250))) << "the ellipse reaches its left edge at the middle";
    EXPECT_TRUE(IsBlack(At(picture, 215, 215))) << "the ellipse's corner";
}

TEST_F(InterfaceShapesTest, FillsShowOnlyTheirPart) {
    const struct {
        FillMethod method;
        glm::vec2 min;
        glm::ivec2 shown;
        glm::ivec2 hidden;
    } cases[] = {
        // A quarter across: the left quarter. A quarter upward: the bottom quarter. A quarter round from
        // the top, clockwise: the upper right.
        {FillMethod::Horizontal, {0, 0}, {10, 50}, {60, 50}},
        {FillMethod::Vertical, {200, 0}, {250, 10}, {250, 60}},
        {FillMethod::Radial360, {0, 200}, {70, 270}, {30, 270}},
    };
    for (const auto& c : cases) {
        Image& fill = Shape(c.min, c.min + glm::vec2(100, 100));
        fill.type = ImageType::Filled;
        fill.fillMethod = c.method;
        fill.SetFillAmount(0.25f);
    }
    const RgbaImage picture = Draw();
    for (const auto& c : cases) {
        EXPECT_TRUE(IsRed(At(picture, c.shown.x, c.shown.y))) << static_cast<int>(c.method);
        EXPECT_TRUE(IsBlack(At(picture, c.hidden.x, c.hidden.y))) << static_cast<int>(c.method);
    }
}

TEST_F(InterfaceShapesTest, AMaskClipsAndOpacityBlends) {
    Image& mask = Shape({100, 100}, {200, 200});
    mask.color = colors::Clear;
    mask.GetGameObject().AddComponent<RectMask>();
    Shape({50, 150}, {250, 250}, &mask.GetGameObject());
    Image& veil = Shape({300, 0}, {400, 100});
    veil.color = {1.0f, 1.0f, 1.0f, 0.5f};
    const RgbaImage picture = Draw();
    EXPECT_TRUE(IsRed(At(picture, 150, 180))) << "inside the mask";
    EXPECT_TRUE(IsBlack(At(picture, 75, 180))) << "left of the mask";
    EXPECT_TRUE(IsBlack(At(picture, 150, 230))) << "above the mask";
    EXPECT_NEAR(At(picture, 350, 50).r, 0.5f, 0.02f) << "half of white over black";
}

}  // namespace
}  // namespace engine::frontend
