// What the 3D pass is given to draw of a small scene, found without a window: which renderers, texts and
// emitters are in the list, and what each item says about itself.
#include "engine/frontend/scene_draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/effects/animation_player.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/effects/particle_emitter.h"
#include "engine/frontend/font_set.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/scoped_screen.h"

namespace engine::frontend {
namespace {

// Used both for the screen and for the height passed to CollectScene, so that the two agree; the
// pixel sizes worked out below rest on it.
constexpr int kFrameHeight = 2000;

// A camera 10 units above the origin looking straight down, +x to the right of the picture and +z up it,
// 10 units high in a frame of 2,000 pixels: 200 pixels to a unit. Each renderer stands at its own x.
class SceneDrawListTest : public ::testing::Test {
protected:
    SceneDrawListTest() {
        GameObject& eye = scene.CreateObject("Camera");
        eye.GetTransform().localPosition = {0, 10, 0};
        eye.GetTransform().SetLocalEulerAngles({90, 0, 0});
        camera = &eye.AddComponent<Camera>();
        // Half the height of the view: 2,000 pixels over 2 * 5 units give the 200 pixels a unit
        // that the detail and text cases count on.
        camera->orthographicSize = 5.0f;
        // A complement: layer 5 is taken out and the other bits of the mask stay set, which is
        // what hides the renderer at x = 4 in the first case.
        camera->cullingMask = ~layers::MaskOf({5});
    }

    MeshRenderer& Mesh(float x, const std::string& mesh, const glm::vec3& scale = glm::vec3(1.0f)) {
        GameObject& object = scene.CreateObject("Mesh");
        object.GetTransform().localPosition = {x, 0, 0};
        object.GetTransform().localScale = scale;
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        return renderer;
    }

    Text& WorldText(const std::string& words) {
        GameObject& object = scene.CreateObject("Sign");
        auto& text = object.AddComponent<Text>();
        text.text = words;
        return text;
    }

    // Finds a draw by the x of its model matrix's translation column. The exact comparison works
    // because the cases place meshes at small whole numbers, each used once in a case. It returns
    // null when nothing stands there, and the pointer goes into list.meshes, so take it anew after
    // each Collect.
    const MeshDraw* At(float x) const {
        for (const MeshDraw& draw : list.meshes)
            if (draw.model[3].x == x) return &draw;
        return nullptr;
    }

    // Fills the same list again, and the cases expect the earlier contents to be replaced, not
    // added to.
    void Collect() { CollectScene(scene, *camera, kFrameHeight, list); }

    ScopedScreen screen{{1000, kFrameHeight, 160.0f}};
    Scene scene;
    Camera* camera = nullptr;
    SceneDrawList list;
};

TEST_F(SceneDrawListTest, LeavesOutWhatIsNotShown) {
    Mesh(1, "Cube");
    Mesh(2, "Cube").visible = false;
    Mesh(3, "Cube").material.color.a = 0.0f;
    Mesh(4, "Cube").GetGameObject().SetLayer(5);
    Mesh(5, "Cube").GetGameObject().SetLayer(40);  // In no mask.
    Mesh(6, "Cube").GetGameObject().SetActive(false);
    Collect();
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_NE(At(1), nullptr);
    Mesh(7, "Cube");
    Collect();
    EXPECT_EQ(list.meshes.size(), 2u) << "a renderer added after the last frame is drawn in the next";
}

TEST_F(SceneDrawListTest, SaysHowEachMeshIsDrawn) {
    Mesh(1, "Sphere");
    Mesh(2, "Cube", {1, 0.1f, 1});
    Mesh(3, "Plane");
    Mesh(4, "Sphere", {20, 20, 20});
    Mesh(5, "Sphere", {0.05f, 0.05f, 0.05f});
    // Changes only the height: x stays 6, so At(6) still finds it. From the camera at y = 10 it is
    // 7 units away instead of 10, and the greater depth means nearer.
    Mesh(6, "Cube").GetTransform().localPosition = {6, 3, 0};
    Collect();
    ASSERT_EQ(list.meshes.size(), 6u);
    EXPECT_EQ(*list.meshes[0].mesh, "Sphere") << "in hierarchy order";

    EXPECT_TRUE(At(1)->standsUp);
    EXPECT_TRUE(At(1)->closed);
    EXPECT_FALSE(At(2)->standsUp) << "a thin slab";
    EXPECT_TRUE(At(2)->closed);
    EXPECT_FALSE(At(3)->closed) << "a plane has a back to be seen";

    EXPECT_EQ(At(4)->detail, kFinestDetail) << "4,000 pixels across";
    EXPECT_EQ(At(5)->detail, kCoarsestDetail) << "10 pixels across";
    EXPECT_GT(At(6)->depth, At(1)->depth) << "3 units nearer the camera";
}

TEST_F(SceneDrawListTest, NamesTheAnimationStateBesideThePicture) {
    MeshRenderer& face = Mesh(1, "Sphere");
    face.SetMainTexture("ZeroFace");
    auto& animation = face.GetGameObject().AddComponent<AnimationPlayer>();
    AnimationState blink;
    blink.name = "Blink";
    animation.AddState(blink);
    Mesh(2, "Sphere").SetMainTexture("Snow");
    // Adding the state does not play it, so this first reading must find the picture without a
    // state.
    Collect();
    EXPECT_EQ(*At(1)->picture, "ZeroFace");
    EXPECT_EQ(At(1)->pictureState, nullptr) << "nothing played yet";
    animation.Play("Blink");
    Collect();
    ASSERT_NE(At(1)->pictureState, nullptr);
    EXPECT_EQ(*At(1)->pictureState, "Blink");
    EXPECT_EQ(*At(2)->picture, "Snow");
    EXPECT_EQ(At(2)->pictureState, nullptr);
}

TEST_F(SceneDrawListTest, TakesTextsInTheWorldTurnedToReadFromTheCamera) {
    Text& sign = WorldText("Thaw");
    sign.fontSize = 50.0f;
    sign.GetTransform().SetLocalEulerAngles({0, 180, 0});  // Its right is the world's -x.
    WorldText("");
    Text& label = WorldText("Play");
    label.GetGameObject().AddComponent<RectTransform>();
    Collect();
    ASSERT_EQ(list.texts.size(), 1u) << "an empty text and an interface label are not in the world";
    const WorldTextDraw& text = list.texts[0];
    EXPECT_EQ(*text.text, "Thaw");
    EXPECT_GT(text.right.x, 0.99f) << "turned to read left to right";
    // Half a unit a line, at 200 pixels a unit on screen, set half again finer.
    EXPECT_EQ(text.pixelSize, static_cast<int>(std::lround(0.5f * 200.0f * 1.5f / kLineSpacing)));
    // The pixel size above was rounded to a whole number, so the scale has to be taken from the
    // rounded size for a line to come out at half a unit.
    EXPECT_FLOAT_EQ(text.unitsPerPixel * static_cast<float>(text.pixelSize) * kLineSpacing, 0.5f);
    EXPECT_GT(text.centre.y, 0.0f) << "a hair in front of what it is written on";
}

TEST_F(SceneDrawListTest, GivesEachPlayingEmitterABatchOfItsParticles) {
    const auto emitter = [&](int burst, const std::string& picture) -> ParticleEmitter& {
        auto& made = scene.CreateObject("Emitter").AddComponent<ParticleEmitter>();
        made.settings.burstCount = burst;
        // With no steady emission the burst alone sets the number of particles, so the counts
        // below are exact.
        made.settings.emissionRate = 0.0f;
        made.settings.texture = picture;
        return made;
    };
    emitter(3, "Snowflake").Play();
    emitter(5, "");  // Not playing.
    emitter(4, "").Play();
    Collect();
    ASSERT_EQ(list.particleBatches.size(), 2u);
    EXPECT_EQ(list.particles.size(), 7u);
    EXPECT_EQ(*list.particleBatches[0].picture, "Snowflake");
    EXPECT_EQ(list.particleBatches[0].count, 3u);
    // Both batches index one shared array: the first covers particles 0 to 2, the second 3 to 6,
    // and the emitter that never played takes no place between them.
    EXPECT_EQ(list.particleBatches[1].first, 3u);
    EXPECT_EQ(list.particleBatches[1].count, 4u);
}

}  // namespace
}  // namespace engine::frontend
