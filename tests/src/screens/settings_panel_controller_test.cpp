#include "screens/settings_panel_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/language_panel_controller.h"
#include "screens/toggle_group_controller.h"
#include "services/player_settings_data.h"
#include "ui/localization.h"

namespace {

engine::Button& AddButton(engine::GameObject& object) {
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    button.colors.disabledColor = {0.5f, 0.5f, 0.5f, 1.0f};
    return button;
}

void BuildLanguageButton(engine::GameObject& object) {
    AddButton(object);
    object.CreateChild("Label").AddComponent<engine::Text>();
}

// A settings panel with two-button music and sound groups and a language panel, the languages of the tables
// being English, Spanish and French.
class SettingsPanelControllerTest : public ::testing::Test {
protected:
    SettingsPanelControllerTest() {
        localization::availableLanguages = languages;
        engine::GameObject& root = scene.CreateObject("Settings");
        panel = &root.AddComponent<SettingsPanelController>();
        panel->musicToggleGroupController = &Group(root, "Music");
        panel->sfxToggleGroupController = &Group(root, "SFX");

        engine::GameObject& languageObject = root.CreateChild("Languages");
        language = &languageObject.AddComponent<LanguagePanelController>();
        language->buttonPrefab = {"Settings.Language", BuildLanguageButton};
        engine::GameObject& first = languageObject.CreateChild("Settings.Language");
        BuildLanguageButton(first);
        language->templateButton = first.GetComponent<engine::Button>();
        panel->languagePanelController = language;

        panel->Init();
        panel->Init(languages, settings);
        connections.emplace_back(
            panel->MusicToggled().Connect([this](int index) { music.push_back(index); }));
        connections.emplace_back(panel->SoundToggled().Connect([this](int index) { sfx.push_back(index); }));
        connections.emplace_back(language->LanguageClicked().Connect(
            [this](const std::string& chosen) { chosenLanguages.push_back(chosen); }));
    }
    ~SettingsPanelControllerTest() override { localization::availableLanguages.clear(); }

    ToggleGroupController& Group(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = parent.CreateChild(name);
        auto& group = object.AddComponent<ToggleGroupController>();
        for (const char* choice : {".On", ".Off"})
            group.buttons.push_back(&AddButton(object.CreateChild(name + choice)));
        return group;
    }

    // The languages whose buttons are shown, read from the buttons' labels.
    std::vector<std::string> ShownLanguages() const {
        std::vector<std::string> shown;
        for (engine::Button* button : language->buttons)
            if (button->GetGameObject().ActiveInHierarchy())
                shown.push_back(button->GetGameObject().GetComponentInChildren<engine::Text>()->text);
        return shown;
    }

    const std::vector<std::string> languages{"English", "Spanish", "French"};
    engine::Scene scene;
    SettingsPanelController* panel = nullptr;
    LanguagePanelController* language = nullptr;
    PlayerSettingsData settings;
    std::vector<int> music;
    std::vector<int> sfx;
    std::vector<std::string> chosenLanguages;
    std::vector<engine::ScopedConnection> connections;
};

TEST_F(SettingsPanelControllerTest, ShowingReportsZeroForOnAndOneForOffAndMarksTheChosenButton) {
    settings.musicIsActive = false;
    settings.sfxAreActive = true;
    panel->Show();
    EXPECT_EQ(music, std::vector<int>{1});
    EXPECT_EQ(sfx, std::vector<int>{0});

    const auto& musicButtons = panel->musicToggleGroupController->buttons;
    EXPECT_EQ(musicButtons[0]->TargetGraphic()->tint, musicButtons[0]->colors.normalColor);
    EXPECT_EQ(musicButtons[1]->TargetGraphic()->tint, musicButtons[1]->colors.disabledColor);

    // The chosen button stays pressable and reports its choice again; the other one takes over the mark.
    musicButtons[1]->Click();
    musicButtons[0]->Click();
    EXPECT_EQ(music, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(musicButtons[0]->TargetGraphic()->tint, musicButtons[0]->colors.disabledColor);
    EXPECT_EQ(musicButtons[1]->TargetGraphic()->tint, musicButtons[1]->colors.normalColor);

    // Shown again, the groups report the stored settings again.
    panel->Hide();
    panel->Show();
    EXPECT_EQ(music, (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(sfx, (std::vector<int>{0, 0}));
}

TEST_F(SettingsPanelControllerTest, EveryLanguageHasItsButtonInOrderButTheCurrentOneIsLeftOut) {
    ASSERT_EQ(language->buttons.size(), 3u);
    EXPECT_EQ(language->buttons[0], language->templateButton);
    EXPECT_EQ(language->buttons[2]->GetGameObject().Name(), "Settings.Language.French");

    settings.language = "Spanish";
    panel->Show();
    EXPECT_EQ(ShownLanguages(), (std::vector<std::string>{"English", "French"}));

    language->buttons[2]->Click();
    EXPECT_EQ(chosenLanguages, std::vector<std::string>{"French"});
    settings.language = "French";  // As the settings state does with the choice, before showing again.
    panel->Show();
    EXPECT_EQ(ShownLanguages(), (std::vector<std::string>{"English", "Spanish"}));

    settings.language = "Klingon";
    panel->Show();
    EXPECT_EQ(ShownLanguages(), languages);
}

}  // namespace
