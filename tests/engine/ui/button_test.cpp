#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

TEST(ButtonTest, TintsItsTargetGraphicByWhetherItCanBePressed) {
    Scene scene;
    GameObject& object = scene.CreateObject("Button");
    auto& face = object.AddComponent<Image>();
    face.color = {1.0f, 0.5f, 0.0f, 1.0f};
    auto& button = object.AddComponent<Button>();
    button.colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};

    button.SetInteractable(false);
    EXPECT_EQ(face.DrawnColor(), Color(0.5f, 0.25f, 0.0f, 0.5f));
    button.SetInteractable(true);
    EXPECT_EQ(face.DrawnColor(), face.color);

    // Another graphic can show the state instead.
    auto& icon = scene.CreateObject("Icon", &object).AddComponent<Image>();
    button.targetGraphic = &icon;
    button.SetInteractable(false);
    EXPECT_EQ(icon.tint, button.colors.disabledColor);
}

TEST(ButtonTest, ListenersHearOnlyClicksOfAPressableButton) {
    Scene scene;
    GameObject& object = scene.CreateObject("Button");
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    const ScopedConnection listener = button.OnClick().Connect([&] { ++clicks; });
    button.Click();
    button.SetInteractable(false);
    button.Click();
    button.SetInteractable(true);
    object.SetActive(false);
    button.Click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
