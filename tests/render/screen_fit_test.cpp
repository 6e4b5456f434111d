// Every screen on the four screen shapes the game is tried on (a 9:16 phone, a tall phone, a tall phone of
// a higher density and a 3:4 tablet): what a player presses or reads stands whole on the screen without
// running into its neighbours, and every text of every language fits its slot at the size it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/frontend/font_set.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/localization_tables.h"
#include "scene/panel_layouts.h"
#include "screens/game_over_screen_controller.h"
#include "screens/level_complete_screen_controller.h"
#include "screens/level_screen_controller.h"
#include "screens/main_menu_screen_controller.h"
#include "screens/screen_layouts.h"
#include "screens/settings_panel_controller.h"
#include "screens/title_screen_controller.h"
#include "services/player_settings_data.h"
#include "support/scoped_screen.h"
#include "ui/base_behaviour.h"
#include "ui/notification_panel_controller.h"

namespace {

struct ScreenShape {
    int width;
    int height;
};

constexpr ScreenShape kShapes[] = {{720, 1280}, {720, 1560}, {1080, 2400}, {1536, 2048}};

std::string Named(const ScreenShape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (const auto& child : root.Children())
        if (engine::GameObject* found = Find(*child, name)) return found;
    return nullptr;
}

// The rectangle of the element and of every shown picture in it: a button's halo and shadow are part of
// what a player sees of it.
engine::Rect Seen(const engine::GameObject& object) {
    engine::Rect seen = object.GetComponent<engine::RectTransform>()->ScreenBounds();
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf() || child->GetComponent<engine::RectTransform>() == nullptr) continue;
        if (child->GetComponent<engine::Image>() == nullptr && child->Children().empty()) continue;
        const engine::Rect inner = Seen(*child);
        seen.min = glm::min(seen.min, inner.min);
        seen.max = glm::max(seen.max, inner.max);
    }
    return seen;
}

// Every screen built on one canvas as the game builds it, each shown in turn, as the player sees it.
class ScreenFitTest : public ::testing::Test {
protected:
    void Build() {
        LocalizationTables::Load("Localization");
        canvas.AddComponent<engine::Canvas>().expand = true;
        canvas.AddComponent<engine::RectTransform>();
        screens = {&BuildTitleScreen(canvas), &BuildLevelScreen(canvas), &BuildLevelCompleteScreen(canvas),
                   &BuildGameOverScreen(canvas), &BuildMainMenuScreen(canvas)};
        SettingsPanelController& settings = BuildSettingsPanel(canvas);
        for (BaseBehaviour* screen : screens) screen->Init();
        settings.Init();
        settings.Init(LocalizationTables::Languages(), settingsData);
        screens.push_back(&settings);
        notification = &BuildNotificationPanel(canvas, "Notification");
        notification->Init();
    }
    // Shows the screen's root and its parts as they stand once their animations are over.
    engine::GameObject& Show(const std::string& name) {
        for (const auto& screen : canvas.Children()) screen->SetActive(screen->Name() == name);
        engine::GameObject* root = Find(canvas, name);
        for (int frame = 0; frame < 150; ++frame) scene.AdvanceFrame(1.0f / 60.0f);
        return *root;
    }

    engine::Scene scene;
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    PlayerSettingsData settingsData;
    std::vector<BaseBehaviour*> screens;
    NotificationPanelController* notification = nullptr;
};

// Every notification's title and text, as the panel shows them; a count in a text as a long one.
std::vector<std::pair<std::string, std::string>> NotificationTexts() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const char* kind : {"Quit", "NoCollectables", "ExtraLives", "EndOfGame", "NextLevel", "Privacy",
                             "RateUs.LevelComplete", "RateUs.GameOver"}) {
        const std::string key = std::string("Notification.") + kind;
        std::string content = LocalizationTables::GetText(key + ".Content");
        if (const auto at = content.find("{0}"); at != std::string::npos) content.replace(at, 3, "240");
        texts.emplace_back(LocalizationTables::GetText(key + ".Title"), content);
    }
    return texts;
}

struct Layout {
    std::string screen;
    // Parts that must stand whole on the screen and not meet each other.
    std::vector<std::string> apart;
};

const std::vector<Layout> kLayouts = {
    {"Title", {"Logo", "Title.Play"}},
    {"Level", {"Cherries", "Health", "Level.Pause"}},
    {"MainMenu",
     {"Cherries", "Lives", "MainMenu.Settings", "Heading", "MainMenu.Up", "MainMenu.Down", "MainMenu.Restart",
      "MainMenu.Continue"}},
    {"MainMenu", {"Heading", "Card", "MainMenu.Restart", "MainMenu.Continue"}},
    {"LevelComplete", {"Card"}},
    {"LevelComplete", {"LevelComplete.MainMenu", "LevelComplete.TryAgain", "LevelComplete.Continue"}},
    {"GameOver", {"Card"}},
    {"GameOver", {"GameOver.Home", "GameOver.TryAgain"}},
    {"Settings", {"Ribbon", "Settings.Close"}},
    {"Settings", {"Card"}},
    {"Notification", {"Card"}},
    {"Notification", {"Title", "Notification.Close"}},
};

TEST_F(ScreenFitTest, EveryPartStandsWholeOnTheScreenApartFromItsNeighbours) {
    for (const ScreenShape& shape : kShapes) {
        ScopedScreen screen{{shape.width, shape.height, 160.0f}};
        if (screens.empty()) Build();
        const engine::Rect whole{{0.0f, 0.0f},
                                 {static_cast<float>(shape.width), static_cast<float>(shape.height)}};
        for (const Layout& layout : kLayouts) {
            engine::GameObject& root = Show(layout.screen);
            std::vector<engine::Rect> seen;
            for (const std::string& name : layout.apart) {
                engine::GameObject* part = Find(root, name);
                ASSERT_NE(part, nullptr) << layout.screen << " " << name;
                // Parts the screen shows only at times (the picker's up button beyond the first level)
                // are shown, as they may be together.
                for (engine::GameObject* at = part; at != &root; at = at->Parent()) at->SetActive(true);
                const engine::Rect rect = Seen(*part);
                const std::string where = Named(shape) + " " + layout.screen + " " + name;
                EXPECT_GE(rect.min.x, whole.min.x - 0.5f) << where;
                EXPECT_GE(rect.min.y, whole.min.y - 0.5f) << where;
                EXPECT_LE(rect.max.x, whole.max.x + 0.5f) << where;
                EXPECT_LE(rect.max.y, whole.max.y + 0.5f) << where;
                for (std::size_t i = 0; i < seen.size(); ++i) {
                    const engine::Rect common = rect.Intersect(seen[i]);
                    EXPECT_TRUE(common.IsEmpty() || common.Size().x < 1.0f || common.Size().y < 1.0f)
                        << where << " runs into " << layout.apart[i];
                }
                seen.push_back(rect);
            }
        }
    }
}

// Set as the renderer sets it: the font size is the line's height, wrapped at the rectangle's width.
TEST_F(ScreenFitTest, EveryTextOfEveryLanguageFitsItsSlot) {
    engine::frontend::FontSet fonts(engine::Assets::Root() / "Fonts");
    for (const ScreenShape& shape : kShapes) {
        ScopedScreen screen{{shape.width, shape.height, 160.0f}};
        if (screens.empty()) Build();
        const float scale = canvas.GetComponent<engine::Canvas>()->ScaleFactor();
        for (const std::string& language : LocalizationTables::Languages()) {
            LocalizationTables::SetCurrentLanguage(language);
            std::vector<std::pair<engine::Text*, std::string>> shown;
            for (engine::Text* text : canvas.GetComponentsInChildren<engine::Text>())
                shown.emplace_back(text, text->text);
            for (const auto& [title, content] : NotificationTexts()) {
                shown.emplace_back(notification->title, title);
                shown.emplace_back(notification->content, content);
            }
            for (auto& [text, words] : shown) {
                text->text = words;
                if (text->text.empty()) continue;
                // In pixels as laid out, whatever scale an animation gives the text for a moment.
                const glm::vec2 slot = text->Rectangle()->Size() * scale;
                const int pixelSize = std::max(
                    1,
                    static_cast<int>(std::lround(text->fontSize * scale / engine::frontend::kLineSpacing)));
                const engine::frontend::TextBlock block =
                    fonts.Render(text->font, pixelSize, text->text, static_cast<int>(std::ceil(slot.x)),
                                 engine::frontend::TextAlign::Center);
                const std::string where = Named(shape) + " " + language + " " + text->GetGameObject().Name() +
                                          " \"" + text->text + "\"";
                EXPECT_LE(static_cast<float>(block.image.width), slot.x + 1.0f) << where;
                EXPECT_LE(static_cast<float>(block.image.height), slot.y + 1.0f) << where;
            }
        }
    }
}

// WCAG's relative luminance and contrast ratio.
float Luminance(const engine::Color& colour) {
    const auto channel = [](float c) {
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(colour.r) + 0.7152f * channel(colour.g) + 0.0722f * channel(colour.b);
}

float Contrast(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The painted face a text stands on: its parent's picture, a button's face beside it, or further up.
const engine::Image* Behind(const engine::GameObject& text) {
    const engine::GameObject* from = &text;
    for (const engine::GameObject* at = text.Parent(); at != nullptr; from = at, at = at->Parent()) {
        for (const auto& sibling : at->Children()) {
            if (sibling.get() == from) break;
            if (sibling->Name() == "Face")
                if (const auto* face = sibling->GetComponent<engine::Image>()) return face;
        }
        if (const auto* own = at->GetComponent<engine::Image>(); own != nullptr && own->DrawnColor().a > 0.9f)
            return own;
    }
    return nullptr;
}

// Words and numbers read at 4.5:1 against their face, the large titles at 3:1; icons are pictures.
TEST_F(ScreenFitTest, EveryTextReadsAgainstItsFace) {
    ScopedScreen screen{{720, 1280, 160.0f}};
    Build();
    for (const engine::Text* text : canvas.GetComponentsInChildren<engine::Text>()) {
        if (std::none_of(text->text.begin(), text->text.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        const engine::Image* face = Behind(text->GetGameObject());
        if (face == nullptr) continue;
        const float least = text->fontSize >= 84.0f ? 3.0f : 4.5f;
        EXPECT_GE(Contrast(text->color, face->color), least)
            << text->GetGameObject().Name() << " \"" << text->text << "\" on "
            << face->GetGameObject().Name();
    }
}

}  // namespace
