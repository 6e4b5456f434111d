#include "screens/level_selection_panel_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/level_data.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/player.h"
#include "src/screens/scoped_level_catalogue.h"

namespace {

// A picker over a catalogue of 80 levels, with every part of it a plain object.
class LevelSelectionPanelControllerTest : public ::testing::Test {
protected:
    LevelSelectionPanelControllerTest() {
        engine::GameObject& root = scene.CreateObject("Picker");
        picker = &root.AddComponent<LevelSelectionPanelController>();
        picker->baseFill = 0.2f;
        picker->fill = &root.CreateChild("Fill").AddComponent<engine::Image>();
        picker->displayNamePanel = &Part(root, "Name");
        picker->displayNameText = &picker->displayNamePanel->CreateChild("Text").AddComponent<engine::Text>();
        picker->cherriesPanel = &Part(root, "Cherries");
        picker->cherriesPanelText = &picker->cherriesPanel->CreateChild("Text").AddComponent<engine::Text>();
        picker->completePanel = &Part(root, "Complete");
        picker->newPanel = &Part(root, "New");
        picker->lockedPanel = &Part(root, "Locked");
        picker->bottomPanel = &Part(root, "Bottom");
        picker->Init();
    }

    engine::GameObject& Part(engine::GameObject& root, const std::string& name) {
        engine::GameObject& part = root.CreateChild(name);
        parts.push_back(&part);
        return part;
    }

    std::vector<std::string> ShownParts() const {
        std::vector<std::string> shown;
        for (const engine::GameObject* part : parts)
            if (part->ActiveInHierarchy()) shown.push_back(part->Name());
        return shown;
    }

    ScopedLevelCatalogue catalogue{80};
    engine::Scene scene;
    LevelSelectionPanelController* picker = nullptr;
    std::vector<engine::GameObject*> parts;
};

TEST_F(LevelSelectionPanelControllerTest, TheBarRunsFromBaseFillAtTheFirstLevelToFullAtTheLastAndEasesThere) {
    EXPECT_FLOAT_EQ(picker->fill->FillAmount(), 0.2f);
    const Player player;
    for (const auto& [id, fill] : {std::pair{0, 0.2f}, {40, 0.2f + 0.8f * 40.0f / 79.0f}, {79, 1.0f}}) {
        LevelData levelData;
        levelData.levelID = static_cast<LevelID>(id);
        picker->Show(levelData, player);
        EXPECT_FLOAT_EQ(picker->currentFill, fill) << "level id " << id;
        for (int frame = 0; frame < 240; ++frame) scene.AdvanceFrame(1.0f / 60.0f);
        EXPECT_NEAR(picker->fill->FillAmount(), fill, 1e-4f) << "level id " << id;
    }
}

struct StatusCase {
    const char* name;
    int minCherries;
    // The level's own record, if any; the player also has 29 cherries from other levels.
    std::optional<PlayerLevelData> record;
    std::vector<std::string> shown;
    std::string cherriesText;
};

TEST_F(LevelSelectionPanelControllerTest, TheLevelShowsLockedNewCompleteOrItsBestCherries) {
    constexpr LevelID shownLevel = LevelID::Level012;
    auto record = [](int cherries, int playCount) {
        PlayerLevelData data(shownLevel, LevelState::Passed);
        data.collectableCount = cherries;
        data.playCount = playCount;
        return data;
    };
    const std::vector<StatusCase> cases{
        {"too few cherries in all", 30, std::nullopt, {"Cherries", "Locked", "Bottom"}, "30"},
        {"no record", 29, std::nullopt, {"Name", "New", "Bottom"}, ""},
        {"never played", 0, record(0, 0), {"Name", "New", "Bottom"}, ""},
        {"all three cherries", 0, record(3, 4), {"Name", "Complete", "Bottom"}, ""},
        {"two cherries", 0, record(2, 1), {"Name", "Cherries", "Bottom"}, "2"},
    };
    for (const StatusCase& c : cases) {
        Player player;
        auto& levels = player.data.progressionData.levelsData;
        for (int id = 0; id < 10; ++id) {
            PlayerLevelData earlier(static_cast<LevelID>(id), LevelState::Complete);
            earlier.collectableCount = id == 0 ? 2 : 3;
            levels.push_back(earlier);
        }
        if (c.record) levels.push_back(*c.record);
        LevelData levelData;
        levelData.levelID = shownLevel;
        levelData.minCherries = c.minCherries;
        picker->cherriesPanelText->text.clear();

        picker->Show(levelData, player);
        EXPECT_EQ(ShownParts(), c.shown) << c.name;
        EXPECT_EQ(picker->cherriesPanelText->text, c.cherriesText) << c.name;
        EXPECT_EQ(picker->displayNameText->text, "12º") << c.name;
    }
}

}  // namespace
