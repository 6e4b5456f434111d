#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/collectable_controller.h"
#include "board/stage_file.h"
#include "board/stage_look.h"
#include "board/stage_prefab.h"
#include "engine/effects/animation_player.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/effects/particle_emitter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "rules/play_types.h"
#include "screens/title_stage_prefab.h"
#include "zeros/zero_prefab.h"
#include "zeros/zero_vfx_controller.h"

namespace {

// A board with a tile of every kind, both kinds of hazard, a cherry, a deko and the sign.
constexpr const char* kEveryKind = R"(
|S.E+X.
|OC^PT.
|Habcwd
legend a Regular hazard=plain
legend b Regular hazard=delayed
legend c Regular child=2,5
legend d Regular child=2,3
legend w Regular doesHide=yes
collectable Cherry Collectable001 0,1
collectable Deko Collectable001 2,3
billboard 1,1
)";

// Every picture the objects under `root` wear or give their particles, inactive ones included.
void CollectTextures(const engine::GameObject& root, std::set<std::string>& names) {
    for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        // A renderer that plays an animation wears one picture for each of its states (the face's).
        if (const auto* animation = renderer->GetGameObject().GetComponent<engine::AnimationPlayer>()) {
            for (const engine::AnimationState& state : animation->States())
                names.insert(renderer->MainTexture() + state.name);
            continue;
        }
        names.insert(renderer->MainTexture());
    }
    for (const engine::ParticleEmitter* emitter : root.GetComponentsInChildren<engine::ParticleEmitter>())
        names.insert(emitter->settings.texture);
    for (const ZeroVFXController* vfx : root.GetComponentsInChildren<ZeroVFXController>())
        names.insert(vfx->textures.begin(), vfx->textures.end());
}

TEST(SceneTexturesTest, EveryTextureTheSceneNamesHasAPicture) {
    engine::Scene scene;
    scene.MakeCurrent();
    auto parse = ParseStage(kEveryKind, "Stages/Test.stage", LevelID::Level001);
    ASSERT_TRUE(parse.stage.has_value());

    std::set<std::string> names;
    CollectTextures(scene.Instantiate(BuildStagePrefab(*parse.stage)), names);
    CollectTextures(scene.Instantiate(MakeZeroPrefab()), names);
    CollectTextures(scene.Instantiate(BuildTitleStagePrefab(*parse.stage, MakeZeroPrefab(), 1)), names);
    std::vector<CollectableController*> collectables;
    for (const auto& root : scene.Roots()) root->GetComponentsInChildren(collectables);
    ASSERT_FALSE(collectables.empty());
    for (const CollectableController* collectable : collectables)
        if (collectable->onCollisionPSAsset)
            CollectTextures(scene.Instantiate(*collectable->onCollisionPSAsset), names);
    // A blinking tile can show any kind, even one no tile of the board has.
    for (int type = 0; type <= static_cast<int>(TileType::Heater); ++type)
        names.insert(stage_look::TileTexture(static_cast<TileType>(type)));
    names.erase("");

    const std::filesystem::path folder = std::filesystem::path(THAW_ASSETS_DIR) / "Textures";
    // The walk reaches every part: hazards, the trapdoor's leaf, the zero's states and icons, the title.
    for (const char* name :
         {"TileTrapdoorLeaf", "HazardSpikes", "HazardFlames", "ZeroCool", "ZeroSelectedIcon", "Deko",
          "TileTrap", "TileTeleport1", "TileVanishing", "TitleSnowfield", "Sparkle"})
        EXPECT_TRUE(names.contains(name)) << name << " is not among the names found";
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::exists(folder / (name + ".png")))
            << name << " has no picture in " << folder << "; draw it in tools/make-textures.py";
}

}  // namespace
