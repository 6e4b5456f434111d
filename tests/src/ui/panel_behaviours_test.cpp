#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "rules/board_geometry.h"
#include "ui/on_enable_directional_rotation_behaviour.h"
#include "ui/on_enable_scale_behaviour.h"
#include "ui/on_enable_translation_behaviour.h"
#include "ui/panel_scale_behaviour.h"
#include "ui/panel_translation_behaviour.h"
#include "ui/punch_scale_behaviour.h"

namespace {

constexpr float kFrame = 0.1f;

class PanelBehavioursTest : public ::testing::Test {
protected:
    void Advance(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) scene.AdvanceFrame(kFrame);
    }
    // Laid out hidden, as screens are, so that nothing animates before the test has set the panel up.
    engine::GameObject& HiddenObject(const std::string& name) {
        engine::GameObject& object = scene.CreateObject(name);
        object.SetActive(false);
        return object;
    }

    engine::Scene scene;
};

TEST_F(PanelBehavioursTest, ATranslationPanelSlidesInFromItsSideAndOutToTheSideItsMirroringSays) {
    struct Case {
        const char* name;
        Direction direction;
        bool isMirrored;
        glm::vec2 enteringFrom;  // Offset from its place when it is shown.
        glm::vec2 leavingTo;     // Offset from its place once it is out.
    };
    const Case cases[] = {
        {"left", Direction::Left, false, {-300, 0}, {300, 0}},
        {"left mirrored", Direction::Left, true, {-300, 0}, {-300, 0}},
        {"up", Direction::Up, false, {0, 300}, {0, -300}},
        {"down mirrored", Direction::Down, true, {0, -300}, {0, -300}},
    };
    const glm::vec2 place{100, 50};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = HiddenObject(c.name);
        object.AddComponent<engine::RectTransform>().anchoredPosition = place;
        auto& panel = object.AddComponent<PanelTranslationBehaviour>();
        panel.direction = c.direction;
        panel.isMirrored = c.isMirrored;
        panel.animationData = {.value = 300, .time = 0.5f, .ease = Ease::Linear};
        engine::RectTransform& rect = *object.GetComponent<engine::RectTransform>();

        panel.Show();
        EXPECT_EQ(rect.anchoredPosition, place + c.enteringFrom);
        Advance(0.2f);
        EXPECT_NEAR(glm::distance(rect.anchoredPosition, place + c.enteringFrom * 0.6f), 0.0f, 1e-3f);
        Advance(0.3f);
        EXPECT_EQ(rect.anchoredPosition, place);

        bool activeWhenTold = false;
        panel.Hide([&] { activeWhenTold = panel.IsActive(); });
        Advance(0.2f);
        EXPECT_NEAR(glm::distance(rect.anchoredPosition, place + c.leavingTo * 0.4f), 0.0f, 1e-3f);
        EXPECT_TRUE(panel.IsActive());
        Advance(0.3f);
        EXPECT_EQ(rect.anchoredPosition, place + c.leavingTo);
        EXPECT_TRUE(activeWhenTold) << "the caller hears of the end before the panel is switched off";
        EXPECT_FALSE(panel.IsActive());
    }
}

TEST_F(PanelBehavioursTest, ATranslationPanelShownWhileSlidingOutStaysShown) {
    engine::GameObject& object = HiddenObject("Panel");
    object.AddComponent<engine::RectTransform>();
    auto& panel = object.AddComponent<PanelTranslationBehaviour>();
    panel.direction = Direction::Right;
    panel.animationData = {.value = 200, .time = 0.4f, .ease = Ease::Linear};
    panel.Show();
    Advance(0.4f);
    panel.Hide();
    Advance(0.2f);
    object.SetActive(false);
    panel.Show();
    Advance(1.0f);
    EXPECT_TRUE(panel.IsActive());
    EXPECT_EQ(object.GetComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(PanelBehavioursTest, AScalePanelShrinksWhenHiddenButStaysActiveUntilSwitchedOff) {
    engine::GameObject& object = HiddenObject("Panel");
    object.GetTransform().localScale = glm::vec3(2.0f);
    auto& panel = object.AddComponent<PanelScaleBehaviour>();
    panel.onHideScale = glm::vec3(0.5f);
    panel.animationData = {.time = 0.5f, .ease = Ease::Linear};
    glm::vec3& scale = object.GetTransform().localScale;

    panel.Show();
    EXPECT_EQ(scale, glm::vec3(0.5f));
    Advance(0.5f);
    EXPECT_EQ(scale, glm::vec3(2.0f));

    int told = 0;
    panel.Hide([&] { ++told; });
    Advance(0.5f);
    EXPECT_EQ(scale, glm::vec3(0.5f));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(panel.IsActive());

    // Switched off, it grows back to its own size for the next showing.
    panel.SetActive(false);
    Advance(0.5f);
    EXPECT_EQ(scale, glm::vec3(2.0f));
}

TEST_F(PanelBehavioursTest, ShowWithATimeoutSetsTheDurationOfThisAndLaterAnimations) {
    engine::GameObject& object = HiddenObject("Panel");
    auto& panel = object.AddComponent<PanelScaleBehaviour>();
    panel.animationData = {.time = 2.0f, .ease = Ease::Linear};
    glm::vec3& scale = object.GetTransform().localScale;

    panel.Show(0.5f);
    EXPECT_EQ(panel.animationData.time, 0.5f);
    Advance(0.5f);
    EXPECT_EQ(scale, glm::vec3(1.0f));
    panel.Hide();
    Advance(0.5f);
    EXPECT_EQ(scale, glm::vec3(0.0f));
}

TEST_F(PanelBehavioursTest, AnIconHiddenWhilePoppingInShrinksFromWhereItStands) {
    engine::GameObject& object = HiddenObject("Icon");
    auto& icon = object.AddComponent<OnEnableScaleBehaviour>();
    icon.animationData = {.time = 1.0f, .ease = Ease::Linear};
    glm::vec3& scale = object.GetTransform().localScale;

    icon.Show();
    Advance(0.5f);
    ASSERT_NEAR(scale.x, 0.5f, 1e-4f);
    int told = 0;
    icon.Hide([&] { told += icon.IsActive() ? 100 : 1; });
    Advance(0.1f);
    EXPECT_NEAR(scale.x, 0.45f, 1e-4f);
    Advance(0.9f);
    EXPECT_EQ(scale, glm::vec3(0.0f));
    EXPECT_EQ(told, 1) << "told once, after the icon is switched off";

    // Shown again, it pops in to its own size, not to the size it was hidden at.
    icon.Show();
    Advance(1.0f);
    EXPECT_EQ(scale, glm::vec3(1.0f));
}

TEST_F(PanelBehavioursTest, ADirectionalRotationGoesBackAndForthAlongItsHeadings) {
    engine::GameObject& object = HiddenObject("Arrow");
    auto& rotation = object.AddComponent<OnEnableDirectionalRotationBehaviour>();
    rotation.time = 1.0f;
    rotation.animationData = {.time = 0.2f, .ease = Ease::Linear};
    rotation.directions = {Direction::Down, Direction::Left, Direction::Up};
    object.GetTransform().SetEulerAngles({0, 45, 0});

    const auto heading = [&] {
        for (int i = 0; i < 3; ++i) {
            const glm::quat expected =
                engine::Transform::FromEuler({0, static_cast<float>(ToYAngles(rotation.directions[i])), 0});
            if (std::abs(glm::dot(object.GetTransform().Rotation(), expected)) > 0.9999f) return i;
        }
        return -1;
    };
    const auto visits = [&](int turns) {
        std::vector<int> seen;
        for (int i = 0; i < turns; ++i) {
            Advance(1.0f);
            seen.push_back(heading());
        }
        return seen;
    };

    object.SetActive(true);
    Advance(0.5f);
    EXPECT_EQ(heading(), -1) << "the first turn waits its time";
    EXPECT_EQ(visits(7), (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));

    // Hidden, it stops; shown again, it starts over from the first heading.
    object.SetActive(false);
    Advance(3.0f);
    EXPECT_EQ(heading(), 2);
    object.SetActive(true);
    Advance(0.5f);
    EXPECT_EQ(visits(2), (std::vector<int>{0, 1}));
}

TEST_F(PanelBehavioursTest, AFloatingObjectSwingsBetweenItsPlaceAndItsMoveOrMovesOnceAndReplays) {
    for (const bool doesLoop : {true, false}) {
        SCOPED_TRACE(doesLoop ? "looping" : "once");
        engine::GameObject& object = HiddenObject("Cloud");
        object.GetTransform().SetPosition({1, 0, 0});
        auto& floating = object.AddComponent<OnEnableTranslationBehaviour>();
        floating.move = {0, 2, 0};
        floating.doesLoop = doesLoop;
        floating.animationData = {.time = 0.5f, .ease = Ease::Linear};
        const auto position = [&] { return object.GetTransform().Position(); };

        object.SetActive(true);
        Advance(1.0f);
        EXPECT_EQ(position(), glm::vec3(1, 2, 0));
        Advance(1.0f);
        EXPECT_EQ(position(), doesLoop ? glm::vec3(1, 0, 0) : glm::vec3(1, 2, 0));

        // Shown again, it starts over from its place.
        object.SetActive(false);
        object.SetActive(true);
        EXPECT_EQ(position(), glm::vec3(1, 0, 0));
        Advance(0.5f);
        EXPECT_NEAR(glm::distance(position(), glm::vec3(1, 1, 0)), 0.0f, 1e-4f);
    }
}

TEST_F(PanelBehavioursTest, APulsingObjectSwellsAndShrinksBackAfterEachPause) {
    engine::GameObject& object = HiddenObject("Coin");
    auto& pulse = object.AddComponent<PunchScaleBehaviour>();
    pulse.animationData = {.value = 0.5f, .time = 0.2f, .ease = Ease::Linear};
    pulse.delayRange = {1.0f, 1.0f};
    const glm::vec3& scale = object.GetTransform().localScale;

    object.SetActive(true);
    Advance(0.9f);
    EXPECT_EQ(scale, glm::vec3(1.0f));
    Advance(0.4f);
    EXPECT_EQ(scale, glm::vec3(1.5f));
    Advance(1.0f);
    EXPECT_EQ(scale, glm::vec3(1.0f));
    Advance(1.0f);
    EXPECT_EQ(scale, glm::vec3(1.5f));
}

}  // namespace
