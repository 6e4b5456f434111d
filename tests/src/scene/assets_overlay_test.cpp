#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "scene/assets_overlay.h"
#include "support/scoped_assets.h"

namespace {

TEST(AssetsOverlayTest, ReplacesOneFileAndLeavesTheRealAssetsAlone) {
    ScopedAssets real;
    real.Write("Stages/Level001.stage", "one");
    real.Write("Stages/Level002.stage", "two");
    real.Write("DataSystem.json", "{}");
    const std::filesystem::path realRoot = engine::Assets::Root();
    {
        AssetsOverlay overlay(realRoot);
        overlay.Replace("Stages/Level002.stage", "changed");
        overlay.Replace("LevelData/Level009.json", "new");
        EXPECT_EQ(engine::Assets::Root(), overlay.Root());
        EXPECT_EQ(engine::Assets::ReadText("Stages/Level001.stage"), "one");
        EXPECT_EQ(engine::Assets::ReadText("Stages/Level002.stage"), "changed");
        EXPECT_EQ(engine::Assets::ReadText("LevelData/Level009.json"), "new");
        EXPECT_EQ(engine::Assets::ReadText("DataSystem.json"), "{}");
        EXPECT_EQ(engine::Assets::ListFolder("Stages", ".stage").size(), 2u);
    }
    EXPECT_EQ(engine::Assets::Root(), realRoot);
    EXPECT_EQ(engine::Assets::ReadText("Stages/Level002.stage"), "two");
    EXPECT_FALSE(engine::Assets::ReadText("LevelData/Level009.json"));
}

}  // namespace
