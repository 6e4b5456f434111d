#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "support/scoped_assets.h"

namespace engine {
namespace {

TEST(AssetsFolderTest, ReadsEveryTextOfAKindInFileNameOrder) {
    ScopedAssets assets;
    assets.Write("LevelData/Level002.json", "{\"b\":2}");
    assets.Write("LevelData/Level001.json", "{\"a\":1}");
    assets.Write("LevelData/Level001.json.bak", "old");
    assets.Write("LevelData/Nested/Level003.json", "{}");
    const std::vector<TextAsset> read = Assets::ReadAllText("LevelData", ".json");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Level001");
    EXPECT_EQ(read[0].text, "{\"a\":1}");
    EXPECT_EQ(read[1].name, "Level002");
    EXPECT_TRUE(Assets::ReadAllText("Missing", ".json").empty());
    EXPECT_FALSE(Assets::ReadBytes("Missing.wav"));
    EXPECT_EQ(Assets::ReadBytes("LevelData/Level002.json")->size(), 7u);
}

}  // namespace
}  // namespace engine
