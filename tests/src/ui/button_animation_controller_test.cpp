#include <gtest/gtest.h>

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "ui/button_animation_controller.h"

namespace {

constexpr float kFrame = 0.1f;

class ButtonAnimationControllerTest : public ::testing::Test {
protected:
    ButtonAnimationControllerTest()
        : object(scene.CreateObject("Play")),
          button(object.AddComponent<engine::Button>()),
          animated(object.AddComponent<ButtonAnimationController>()) {
        animated.animationData = {.value = 0.3f, .time = 0.5f, .ease = Ease::OutQuad};
        animated.Init([this] { actedAt.push_back(scene.Clock().time); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.AdvanceFrame(kFrame);
    }

    engine::Scene scene;
    engine::GameObject& object;
    engine::Button& button;
    ButtonAnimationController& animated;
    // Game time of the frame in which the action ran.
    std::vector<float> actedAt;
};

TEST_F(ButtonAnimationControllerTest, APressActsOnceWhenItsPunchIsOver) {
    button.Click();
    Frames(4);
    EXPECT_TRUE(actedAt.empty());
    EXPECT_NE(object.GetTransform().localScale, glm::vec3(1.0f)) << "the punch is under way";
    Frames(1);
    ASSERT_EQ(actedAt.size(), 1u);
    EXPECT_NEAR(actedAt[0], 0.5f, 1e-4f);
    EXPECT_EQ(object.GetTransform().localScale, glm::vec3(1.0f));
    Frames(10);
    EXPECT_EQ(actedAt.size(), 1u);
}

TEST_F(ButtonAnimationControllerTest, TwoQuickPressesActTwiceEachAfterItsOwnPunch) {
    button.Click();
    Frames(2);
    button.Click();
    Frames(10);
    ASSERT_EQ(actedAt.size(), 2u);
    EXPECT_NEAR(actedAt[0], 0.5f, 1e-4f);
    EXPECT_NEAR(actedAt[1], 0.7f, 1e-4f);
    EXPECT_EQ(object.GetTransform().localScale, glm::vec3(1.0f)) << "the button comes to rest at its size";
}

TEST_F(ButtonAnimationControllerTest, AButtonHiddenBeforeItsPunchEndsDoesNotAct) {
    button.Click();
    Frames(2);
    object.SetActive(false);
    Frames(10);
    EXPECT_TRUE(actedAt.empty());
}

}  // namespace
