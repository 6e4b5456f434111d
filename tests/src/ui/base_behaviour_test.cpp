#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "ui/base_behaviour.h"
#include "ui/singleton_base_behaviour.h"
#include "ui/singleton_data_asset.h"

namespace {

class Panel : public BaseBehaviour {
public:
    int awakeCount = 0;
    int enableCount = 0;

protected:
    void Awake() override { ++awakeCount; }
    void OnEnable() override { ++enableCount; }
};

class BaseBehaviourTest : public ::testing::Test {
protected:
    void Advance(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) scene.AdvanceFrame(dt);
    }
    engine::Scene scene;
    std::vector<std::string> journal;
};

TEST_F(BaseBehaviourTest, InitRunsTheSetupOnceAndLeavesTheObjectHidden) {
    struct Case {
        const char* name;
        bool laidOutActive;
    };
    for (const Case& c : {Case{"laid out active", true}, Case{"laid out inactive", false}}) {
        SCOPED_TRACE(c.name);
        auto& object = scene.CreateObject(c.name);
        object.SetActive(c.laidOutActive);
        auto& panel = object.AddComponent<Panel>();
        panel.Init();
        EXPECT_FALSE(panel.IsActive());
        EXPECT_EQ(panel.awakeCount, 1);
        EXPECT_EQ(panel.enableCount, 1);
    }
}

TEST_F(BaseBehaviourTest, IsActiveFollowsTheParents) {
    auto& screen = scene.CreateObject("screen");
    auto& panel = screen.CreateChild("panel").AddComponent<Panel>();
    EXPECT_TRUE(panel.IsActive());
    screen.SetActive(false);
    EXPECT_FALSE(panel.IsActive());
}

TEST_F(BaseBehaviourTest, WithDelayNeverRunsInsideTheCallAndFiresInTimeOrder) {
    auto& panel = scene.CreateObject("panel").AddComponent<Panel>();
    panel.WithDelay([this] { journal.push_back("1 s"); }, 1.0f);
    panel.WithDelay([this] { journal.push_back("0.5 s"); }, 0.5f);
    panel.WithDelay([this] { journal.push_back("0 s"); }, 0.0f);
    EXPECT_TRUE(journal.empty());
    Advance(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"0 s"}));
    Advance(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"0 s", "0.5 s"}));
    Advance(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"0 s", "0.5 s", "1 s"}));
}

TEST_F(BaseBehaviourTest, HidingDropsAPendingDelayedCall) {
    auto& panel = scene.CreateObject("panel").AddComponent<Panel>();
    panel.WithDelay([this] { journal.push_back("fired"); }, 0.2f);
    Advance(1);
    panel.Hide();
    panel.Show();
    Advance(5);
    EXPECT_TRUE(journal.empty());
}

class AudioLike : public SingletonBaseBehaviour<AudioLike> {};

TEST_F(BaseBehaviourTest, SingletonFindsTheActiveComponentAndComplainsWhenThereIsNone) {
    engine::LogCapture log;
    EXPECT_EQ(AudioLike::Instance(), nullptr);
    EXPECT_EQ(
        log.Messages(engine::LogLevel::Error),
        (std::vector<std::string>{"An instance of AudioLike is needed in the scene, but there is none."}));

    auto& first = scene.CreateObject("audio").AddComponent<AudioLike>();
    EXPECT_EQ(AudioLike::Instance(), &first);
}

TEST(SingletonBaseBehaviour, FindsAgainAfterTheCachedComponentIsGone) {
    {
        engine::Scene scene;
        auto& gone = scene.CreateObject("audio").AddComponent<AudioLike>();
        EXPECT_EQ(AudioLike::Instance(), &gone);
    }
    engine::Scene scene;
    auto& fresh = scene.CreateObject("audio").AddComponent<AudioLike>();
    EXPECT_EQ(AudioLike::Instance(), &fresh);
}

// Counts its loads, so a test sees when the asset is read afresh.
class CountedAsset : public SingletonDataAsset<CountedAsset> {
public:
    static inline int loads = 0;
    static inline bool exists = true;
    std::string resourceName;

    static std::unique_ptr<CountedAsset> LoadFromResources(const std::string& name) {
        if (!exists) return nullptr;
        ++loads;
        auto asset = std::make_unique<CountedAsset>();
        asset->resourceName = name;
        return asset;
    }
};

TEST(SingletonDataAsset, LoadsOnceByTypeNameAndAfreshAfterDelete) {
    engine::LogCapture log;
    CountedAsset* first = CountedAsset::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->resourceName, "CountedAsset");
    EXPECT_EQ(CountedAsset::Instance(), first);
    EXPECT_EQ(CountedAsset::loads, 1);

    CountedAsset::Delete();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Deleting Singleton of type: CountedAsset"));
    ASSERT_NE(CountedAsset::Instance(), nullptr);
    EXPECT_EQ(CountedAsset::loads, 2);

    CountedAsset::Delete();
    CountedAsset::exists = false;
    EXPECT_EQ(CountedAsset::Instance(), nullptr);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 0u) << "a missing data asset is silent";
}

}  // namespace
