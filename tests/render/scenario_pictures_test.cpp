// The game drawn for real, under a display (CI gives it Xvfb and Mesa's software renderer): a scenario is
// played with a picture taken after every step, and each picture is checked against where the scene says
// things stand: the board's tiles and a zero where the camera projects them, a button's face where its
// layout puts it, a label's ink inside its rectangle, and the sky where nothing stands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/stage_look.h"
#include "engine/assets/assets.h"
#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/frontend/renderer.h"
#include "engine/frontend/window.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scene/scenario.h"
#include "scene/simulator.h"

namespace {

using engine::frontend::RgbaImage;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

glm::vec3 PixelAt(const RgbaImage& image, const glm::vec2& screenPoint) {
    const int x = std::clamp(static_cast<int>(screenPoint.x), 0, image.width - 1);
    const int y = std::clamp(image.height - 1 - static_cast<int>(screenPoint.y), 0, image.height - 1);
    const std::uint8_t* p = image.At(x, y);
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

std::string Show(const glm::vec3& c) {
    std::ostringstream out;
    out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return out.str();
}

const engine::GameObject* FindShown(const engine::GameObject& object, const std::string& name) {
    if (!object.ActiveSelf()) return nullptr;
    if (object.Name() == name) return &object;
    for (const auto& child : object.Children())
        if (const engine::GameObject* found = FindShown(*child, name)) return found;
    return nullptr;
}

const engine::GameObject* FindShown(const engine::Scene& scene, const std::string& name) {
    for (const auto& root : scene.Roots())
        if (const engine::GameObject* found = FindShown(*root, name)) return found;
    return nullptr;
}

void FindAllShown(const engine::GameObject& object, const std::string& name,
                  std::vector<const engine::GameObject*>& out) {
    if (!object.ActiveSelf()) return;
    if (object.Name() == name) out.push_back(&object);
    for (const auto& child : object.Children()) FindAllShown(*child, name, out);
}

// The sky the 3D pass paints behind the board: the camera's background, lighter towards the top.
glm::vec3 SkyAt(const engine::Camera& camera, const glm::vec2& screenPoint) {
    const glm::vec3 colour(camera.backgroundColor);
    const float height = screenPoint.y / static_cast<float>(kHeight);
    return glm::mix(colour * 0.86f, glm::min(colour * 1.12f + 0.05f, glm::vec3(1.0f)), height);
}

class ScenarioPicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::frontend::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.hidden = true;
        settings.resizable = false;
        settings.vsync = false;
        std::string error;
        window = engine::frontend::Window::Open(settings, error).release();
        ASSERT_NE(window, nullptr) << "no display: " << error;
        engine::Screen::Set({kWidth, kHeight, 160.0f});
        engine::frontend::RendererSettings rendererSettings;
        rendererSettings.texturesFolder = engine::Assets::Root() / "Textures";
        renderer = new engine::frontend::Renderer(rendererSettings);
    }
    static void TearDownTestSuite() {
        delete renderer;
        delete window;
    }

    // Plays the scenario; `check` looks at the picture of every step with the scene as the step left it.
    void Play(const std::string& text,
              const std::function<void(std::size_t, const engine::Scene&, const RgbaImage&)>& check) {
        ASSERT_NE(renderer, nullptr);
        const ScenarioParse parse = ParseScenario(text);
        ASSERT_TRUE(parse.scenario) << parse.error;
        SimulatorOptions options;
        options.afterStep = [&](const engine::Scene& scene, std::size_t step) {
            renderer->DrawFrame(scene, {kWidth, kHeight});
            check(step, scene, renderer->ReadFrame({kWidth, kHeight}));
        };
        std::ostringstream lines;
        std::ostringstream messages;
        EXPECT_EQ(RunScenario(*parse.scenario, options, lines, messages), 0) << messages.str();
    }

    static inline engine::frontend::Window* window = nullptr;
    static inline engine::frontend::Renderer* renderer = nullptr;
};

// One scenario, since a game runs once per process: the title, then a level with two zeros, the first of
// them chosen (the first level: the hand shows the new player the stroke), then a hint, whose stroke stops
// on an intersection.
constexpr const char* kScenario = R"({"titleData": {"heatRange": [0, 0]}, "stage": ["|S.+E", "|", "|S.+E"],
    "steps": [{"until": "TitleState", "timeout": 3}, {"wait": 1.5}, {"press": "Title.Play"},
              {"until": "ZeroSelectionState", "timeout": 4}, {"wait": 1.0}, {"tap": "Zero01"},
              {"wait": 0.7}, {"hint": true}, {"wait": 0.3}]})";

// The face of the shown button `name`, in its colour, beside the glyph at its centre.
void ExpectButtonFace(const engine::Scene& scene, const RgbaImage& picture, const std::string& name) {
    const engine::GameObject* buttonObject = FindShown(scene, name);
    ASSERT_NE(buttonObject, nullptr) << name;
    const engine::GameObject* face = FindShown(*buttonObject, "Face");
    ASSERT_NE(face, nullptr) << name;
    const engine::Rect button = face->GetComponent<engine::RectTransform>()->ScreenBounds();
    const glm::vec2 beside = button.Center() - glm::vec2(0.0f, button.Size().y * 0.35f);
    const glm::vec3 faceColour(face->GetComponent<engine::Image>()->DrawnColor());
    EXPECT_LT(glm::distance(PixelAt(picture, beside), faceColour), 0.03f)
        << name << ": " << Show(PixelAt(picture, beside)) << " where the face is " << Show(faceColour);
}

void CheckTitle(const engine::Scene& scene, const RgbaImage& picture) {
    // Real content: a picture of one or two flat colours is no picture of the game (every seventh pixel).
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < picture.pixels.size(); i += std::size_t{28})
        colours.insert(picture.pixels[i] << 16 | picture.pixels[i + 1] << 8 | picture.pixels[i + 2]);
    EXPECT_GT(colours.size(), 500u);

    const engine::Camera* camera = engine::FindMainCamera(scene);
    ASSERT_NE(camera, nullptr);
    const glm::vec2 clear{kWidth * 0.5f, kHeight * 0.05f};
    EXPECT_LT(glm::distance(PixelAt(picture, clear), SkyAt(*camera, clear)), 0.03f)
        << "the sky at the bottom: " << Show(PixelAt(picture, clear));

    // The game's name in white ink inside the label's rectangle.
    const engine::GameObject* name = FindShown(scene, "Name");
    ASSERT_NE(name, nullptr);
    const auto* text = name->GetComponent<engine::Text>();
    const engine::Rect bounds = name->GetComponent<engine::RectTransform>()->ScreenBounds();
    int ink = 0;
    for (float y = bounds.min.y; y < bounds.max.y; y += 2.0f)
        for (float x = bounds.min.x; x < bounds.max.x; x += 2.0f)
            if (glm::distance(PixelAt(picture, {x, y}), glm::vec3(text->DrawnColor())) < 0.08f) ++ink;
    EXPECT_GT(ink, 400) << "pixels of the name's ink";

    // The play button's face, in its colour, beside the glyph at its centre.
    ExpectButtonFace(scene, picture, "Title.Play");
}

void CheckLevel(const engine::Scene& scene, const RgbaImage& picture) {
    const engine::Camera* camera = engine::FindMainCamera(scene);
    ASSERT_NE(camera, nullptr);
    const auto project = [&](const glm::vec3& world) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        return glm::vec2(screen.x, screen.y);
    };

    std::vector<const engine::GameObject*> bodies;
    for (const auto& root : scene.Roots()) FindAllShown(*root, "Body", bodies);
    std::vector<const engine::GameObject*> zeros;
    std::vector<const engine::GameObject*> slabs;
    for (const engine::GameObject* body : bodies) {
        const engine::GameObject* parent = body->Parent();
        if (parent != nullptr && parent->Name() == "BodyHolder") zeros.push_back(body);
    }
    for (const auto& root : scene.Roots()) FindAllShown(*root, "Slab", slabs);
    ASSERT_EQ(zeros.size(), 2u);
    ASSERT_GE(slabs.size(), 8u);

    // A zero's icy body where the camera projects it.
    for (const engine::GameObject* zero : zeros) {
        const glm::vec2 at = project(zero->GetTransform().Position());
        const glm::vec3 ice(zero->GetComponent<engine::MeshRenderer>()->material.color);
        const glm::vec3 seen = PixelAt(picture, at);
        EXPECT_LT(glm::distance(seen, ice), 0.2f) << Show(seen) << " where the zero is " << Show(ice);
        EXPECT_GT(glm::distance(seen, SkyAt(*camera, at)), 0.1f);
    }
    // A zero's shadow on its own tile: the sun stands high behind the board, so the shadow shows just past
    // the body towards +x and −z, darker than the same tile just past the body towards −x.
    const auto brightness = [](const glm::vec3& c) { return c.r + c.g + c.b; };
    for (const engine::GameObject* zero : zeros) {
        const glm::vec3 at = zero->GetTransform().Position();
        const float surface = stage_look::kSurfaceY;
        const glm::vec3 inShadow{at.x + 0.36f, surface, at.z - 0.21f};
        const glm::vec3 inSun{at.x - 0.36f, surface, at.z - 0.21f};
        const glm::vec3 shaded = PixelAt(picture, project(inShadow));
        const glm::vec3 lit = PixelAt(picture, project(inSun));
        EXPECT_LT(brightness(shaded), 0.75f * brightness(lit))
            << Show(shaded) << " in the shadow of the zero at " << Show(at) << ", " << Show(lit)
            << " in the sun";
    }
    // Every tile that no zero stands on shows its slab, not the sky.
    int tilesSeen = 0;
    for (const engine::GameObject* slab : slabs) {
        const glm::vec3 world = slab->GetTransform().Position();
        bool underZero = false;
        for (const engine::GameObject* zero : zeros) {
            const glm::vec3 z = zero->GetTransform().Position();
            underZero = underZero || glm::distance(glm::vec2(z.x, z.z), glm::vec2(world.x, world.z)) < 0.6f;
        }
        if (underZero) continue;
        const glm::vec2 at = project(world);
        const glm::vec3 seen = PixelAt(picture, at);
        const glm::vec3 colour(slab->GetComponent<engine::MeshRenderer>()->material.color);
        EXPECT_GT(glm::distance(seen, SkyAt(*camera, at)), 0.1f) << "tile at " << Show(world);
        EXPECT_LT(glm::distance(seen, colour), 0.3f)
            << Show(seen) << " where the tile is " << Show(colour) << " at " << Show(world);
        ++tilesSeen;
    }
    EXPECT_GE(tilesSeen, 4);
    // Beside the board, only the sky.
    const glm::vec2 clear{kWidth * 0.85f, kHeight * 0.15f};
    EXPECT_LT(glm::distance(PixelAt(picture, clear), SkyAt(*camera, clear)), 0.03f);

    // The pause button's face where the level screen's layout puts it.
    ExpectButtonFace(scene, picture, "Level.Pause");
}

// The hint drawn on the board: the gold dot on the cell where the zero will stop, where the floor showed
// before, and the ring under the zero to choose; the hint button beside pause.
void CheckHint(const engine::Scene& scene, const RgbaImage& picture, const RgbaImage& before) {
    const engine::Camera* camera = engine::FindMainCamera(scene);
    ASSERT_NE(camera, nullptr);
    const engine::GameObject* markers = FindShown(scene, "HintMarkers");
    ASSERT_NE(markers, nullptr) << "no hint shown";
    for (const char* name : {"Stop", "ZeroRing"}) {
        const engine::GameObject* marker = FindShown(*markers, name);
        ASSERT_NE(marker, nullptr) << name;
        const glm::vec3 screen = camera->WorldToScreenPoint(marker->GetTransform().Position());
        const glm::vec2 at{screen.x, screen.y};
        const glm::vec3 gold(marker->GetComponent<engine::MeshRenderer>()->material.color);
        const glm::vec3 seen = PixelAt(picture, at);
        if (std::string(name) == "Stop") {
            EXPECT_LT(glm::distance(seen, gold), 0.35f) << Show(seen) << " where the stop dot is";
            EXPECT_GT(glm::distance(seen, PixelAt(before, at)), 0.2f) << "the floor there before the hint";
        }
        // The ring glows round the zero: just beside its body, towards the camera, the floor turns gold.
        if (std::string(name) == "ZeroRing") {
            const glm::vec3 edge =
                camera->WorldToScreenPoint(marker->GetTransform().Position() + glm::vec3(0.42f, 0.0f, 0.0f));
            const glm::vec3 glow = PixelAt(picture, {edge.x, edge.y});
            EXPECT_GT(glow.r, glow.b) << Show(glow) << " at the ring's edge, warm against the ice";
        }
    }
    ExpectButtonFace(scene, picture, "Level.Hint");
}

// The hand drawing the stroke: its white finger over its dark copy inside the hand's rectangle, the
// fingertip on the way the chosen zero can slide (to the right: up and right on the screen).
void CheckStrokeGuide(const engine::Scene& scene, const RgbaImage& picture) {
    const engine::GameObject* hand = FindShown(scene, "Hand");
    ASSERT_NE(hand, nullptr) << "the hand shows on a new player's first level";
    const auto* finger = FindShown(*hand, "Finger")->GetComponent<engine::Text>();
    const auto* shadow = FindShown(*hand, "Shadow")->GetComponent<engine::Text>();
    const engine::Rect bounds = hand->GetComponent<engine::RectTransform>()->ScreenBounds();
    int white = 0;
    int dark = 0;
    for (float y = bounds.min.y; y < bounds.max.y; y += 2.0f) {
        for (float x = bounds.min.x; x < bounds.max.x; x += 2.0f) {
            const glm::vec3 seen = PixelAt(picture, {x, y});
            if (glm::distance(seen, glm::vec3(finger->color)) < 0.08f) ++white;
            if (glm::distance(seen, glm::vec3(shadow->color)) < 0.12f) ++dark;
        }
    }
    EXPECT_GT(white, 150) << "pixels of the finger's ink";
    EXPECT_GT(dark, 20) << "pixels of its dark edge";

    const engine::Camera* camera = engine::FindMainCamera(scene);
    ASSERT_NE(camera, nullptr);
    std::vector<const engine::GameObject*> bodies;
    for (const auto& root : scene.Roots()) FindAllShown(*root, "Body", bodies);
    const engine::GameObject* zero = nullptr;
    for (const engine::GameObject* body : bodies)
        if (body->Parent() != nullptr && body->Parent()->Name() == "BodyHolder" &&
            body->GetTransform().Position().z < 1.0f && body->GetTransform().Position().x < 1.0f)
            zero = body;
    ASSERT_NE(zero, nullptr);
    const glm::vec3 from = camera->WorldToScreenPoint(zero->GetTransform().Position());
    const glm::vec3 to = camera->WorldToScreenPoint(zero->GetTransform().Position() + glm::vec3(0, 0, 1));
    const glm::vec2 way = glm::normalize(glm::vec2(to - from));
    const auto& transform = *hand->GetComponent<engine::RectTransform>();
    const auto corners = transform.ScreenCorners();
    const glm::vec2 tip = corners[0] + (corners[3] - corners[0]) * transform.pivot.x +
                          (corners[1] - corners[0]) * transform.pivot.y;
    const glm::vec2 fromZero = tip - glm::vec2(from);
    EXPECT_GT(glm::dot(fromZero, way), -2.0f) << "the finger goes the zero's way";
    EXPECT_LT(std::abs(fromZero.x * way.y - fromZero.y * way.x), 40.0f) << "on the zero's line";
}

TEST_F(ScenarioPicturesTest, TheTitleAndALevelWithTwoZerosShowWhatTheSceneHoldsWhereItStands) {
    std::vector<std::size_t> checked;
    RgbaImage level;
    Play(kScenario, [&](std::size_t step, const engine::Scene& scene, const RgbaImage& picture) {
        if (step == 1) CheckTitle(scene, picture);
        if (step == 4) {
            CheckLevel(scene, picture);
            level = picture;
        }
        if (step == 6) CheckStrokeGuide(scene, picture);
        if (step == 8) CheckHint(scene, picture, level);
        if (step == 1 || step == 4 || step == 6 || step == 8) checked.push_back(step);
    });
    EXPECT_EQ(checked, (std::vector<std::size_t>{1, 4, 6, 8}));
}

}  // namespace
