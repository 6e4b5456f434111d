#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/notification_panel_controller.h"

namespace {

constexpr float kFrame = 0.1f;
constexpr float kPunch = 0.2f;

// A notification panel laid out as in the game, with an audio system for its sound.
class NotificationPanelTest : public ::testing::Test {
protected:
    NotificationPanelTest()
        : panel(scene.CreateObject("Notification").AddComponent<NotificationPanelController>()) {
        engine::GameObject& root = panel.GetGameObject();
        panel.background =
            &scene.CreateObject("Notification.Background", &root).AddComponent<engine::Button>();
        panel.closeButton = &AnimatedButton("Notification.Close", root);
        panel.title = &scene.CreateObject("Notification.Title", &root).AddComponent<engine::Text>();
        panel.content = &scene.CreateObject("Notification.Content", &root).AddComponent<engine::Text>();
        panel.yesButton = &AnimatedButton("Notification.Yes", root);
        panel.yesButtonText = &scene.CreateObject("Notification.YesText", &root).AddComponent<engine::Text>();
        panel.Init();

        auto& audioObject = scene.CreateObject("Audio");
        audio = &audioObject.AddComponent<AudioSystem>();
        audio->sfxSources.push_back(
            &scene.CreateObject("SFX", &audioObject).AddComponent<engine::AudioPlayer>());
        auto chime = std::make_shared<engine::AudioClip>();
        chime->name = "OSBatteryLow";
        chime->length = 0.5f;
        audio->sfxClips.push_back(chime);
    }

    ButtonAnimationController& AnimatedButton(const char* name, engine::GameObject& parent) {
        engine::GameObject& object = scene.CreateObject(name, &parent);
        object.AddComponent<engine::Button>();
        auto& animated = object.AddComponent<ButtonAnimationController>();
        animated.animationData = {.value = 0.2f, .time = kPunch};
        return animated;
    }
    // A press, and time for the button's punch to end.
    void Press(ButtonAnimationController* button) {
        button->GetGameObject().GetComponent<engine::Button>()->Click();
        Wait(kPunch);
    }
    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) scene.AdvanceFrame(kFrame);
    }
    ButtonData Action(const std::string& label, const std::string& name) {
        return ButtonData(label, [this, name] {
            ran.push_back(name);
            shownWhileRunning = panel.IsActive();
        });
    }

    engine::Scene scene;
    NotificationPanelController& panel;
    AudioSystem* audio = nullptr;
    std::vector<std::string> ran;
    bool shownWhileRunning = false;
};

TEST_F(NotificationPanelTest, EachTypeShowsItsButtonsAndRunsItsActions) {
    enum class Tap { Yes, Close, Background };
    struct Case {
        const char* name;
        Notification notification;
        bool yesShown;
        bool closeShown;
        Tap tap;
        std::vector<std::string> ran;
    };
    const std::vector<Case> cases = {
        {"info, closed", Notification("Hello", "Text"), false, true, Tap::Close, {}},
        {"yes, action",
         Notification(NotificationType::Yes, "Quit?", "Text", Action("Quit", "yes")),
         true,
         true,
         Tap::Yes,
         {"yes"}},
        {"yes, closed",
         Notification(NotificationType::Yes, "Quit?", "Text", Action("Quit", "yes")),
         true,
         true,
         Tap::Close,
         {}},
        {"yes or no, action",
         Notification(NotificationType::YesOrNo, "No Connection", "Text", Action("Try again", "yes"),
                      Action("Quit", "no")),
         true,
         true,
         Tap::Yes,
         {"yes"}},
        {"yes or no, closed",
         Notification(NotificationType::YesOrNo, "No Connection", "Text", Action("Try again", "yes"),
                      Action("Quit", "no")),
         true,
         true,
         Tap::Close,
         {"no"}},
        {"yes or yes, action",
         Notification(NotificationType::YesOrYes, "Rate", "Text", Action("Rate", "yes")),
         true,
         false,
         Tap::Yes,
         {"yes"}},
        {"yes or yes, background",
         Notification(NotificationType::YesOrYes, "Rate", "Text", Action("Rate", "yes")),
         true,
         false,
         Tap::Background,
         {}},
        {"yes or no, background",
         Notification(NotificationType::YesOrNo, "No Connection", "Text", Action("Try again", "yes"),
                      Action("Quit", "no")),
         true,
         true,
         Tap::Background,
         {"no"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        shownWhileRunning = false;
        panel.Show(c.notification);
        EXPECT_TRUE(panel.IsActive());
        EXPECT_EQ(panel.title->text, c.notification.title);
        EXPECT_EQ(panel.content->text, c.notification.content);
        EXPECT_EQ(panel.yesButton->IsActive(), c.yesShown);
        EXPECT_EQ(panel.closeButton->IsActive(), c.closeShown);
        if (c.yesShown) {
            EXPECT_EQ(panel.yesButtonText->text, c.notification.yesButtonData->text);
        }

        switch (c.tap) {
            case Tap::Yes:
                Press(panel.yesButton);
                break;
            case Tap::Close:
                Press(panel.closeButton);
                break;
            case Tap::Background:
                panel.background->Click();
                break;
        }
        EXPECT_EQ(ran, c.ran);
        EXPECT_FALSE(panel.IsActive());
        if (!c.ran.empty()) {
            EXPECT_TRUE(shownWhileRunning) << "the action runs before the panel hides";
        }
    }
}

TEST_F(NotificationPanelTest, AnActionRunsAfterThePressAnimationAndOnlyOnce) {
    panel.Show(Notification(NotificationType::Yes, "Next", "Text", Action("Next level", "yes")));
    panel.yesButton->GetGameObject().GetComponent<engine::Button>()->Click();
    scene.AdvanceFrame(kFrame);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(panel.IsActive());
    Wait(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"yes"}));
}

TEST_F(NotificationPanelTest, AnEarlierNotificationsActionNeverRunsForALaterOne) {
    for (const NotificationType later : {NotificationType::Info, NotificationType::Yes}) {
        SCOPED_TRACE(static_cast<int>(later));
        ran.clear();
        panel.Show(Notification(NotificationType::YesOrNo, "No Connection", "Text",
                                Action("Try again", "retry"), Action("Quit", "quit")));
        if (later == NotificationType::Info)
            panel.Show(Notification("Thanks", "Text"));
        else
            panel.Show(
                Notification(NotificationType::Yes, "Stuck?", "Text", ButtonData("Next level", nullptr)));
        Press(panel.closeButton);
        EXPECT_TRUE(ran.empty());
        panel.Show(Notification("Thanks", "Text"));
        panel.background->Click();
        EXPECT_TRUE(ran.empty());
    }
}

TEST_F(NotificationPanelTest, ANotificationThatAnActionShowsOnThePanelStaysShown) {
    enum class Tap { Yes, Close, Background };
    for (const Tap tap : {Tap::Yes, Tap::Close, Tap::Background}) {
        SCOPED_TRACE(static_cast<int>(tap));
        const ButtonData showNext("Go", [this] { panel.Show(Notification("Second", "Text")); });
        panel.Show(Notification(NotificationType::YesOrNo, "First", "Text", showNext, showNext));
        if (tap == Tap::Yes) Press(panel.yesButton);
        if (tap == Tap::Close) Press(panel.closeButton);
        if (tap == Tap::Background) panel.background->Click();
        EXPECT_TRUE(panel.IsActive());
        EXPECT_EQ(panel.title->text, "Second");
        Press(panel.closeButton);
        EXPECT_FALSE(panel.IsActive()) << "the second closes as any other";
    }
}

TEST_F(NotificationPanelTest, ANotificationMayTakeNoCloseFromItsBackground) {
    Notification grave(NotificationType::YesOrNo, "No Connection", "Text", Action("Try again", "retry"),
                       Action("", "quit"));
    grave.backgroundCloses = false;
    panel.Show(grave);
    panel.background->Click();
    Wait(kPunch);
    EXPECT_TRUE(panel.IsActive());
    EXPECT_TRUE(ran.empty());
    Press(panel.closeButton);
    EXPECT_EQ(ran, (std::vector<std::string>{"quit"})) << "its close button still closes";

    panel.Show(Notification("Thanks", "Text"));
    panel.background->Click();
    EXPECT_FALSE(panel.IsActive()) << "the next notification closes from its background again";
}

TEST_F(NotificationPanelTest, ShowingANotificationPlaysItsSound) {
    panel.Show(Notification("Hello", "Text"));
    ASSERT_TRUE(audio->sfxSources[0]->Clip());
    EXPECT_EQ(audio->sfxSources[0]->Clip()->name, "OSBatteryLow");
    EXPECT_TRUE(audio->sfxSources[0]->IsPlaying());
}

TEST_F(NotificationPanelTest, AnUnknownTypeShowsItsTextsAndLeavesTheButtonsAsTheyWere) {
    panel.Show(Notification(NotificationType::YesOrYes, "Rate", "Text", Action("Rate", "yes")));
    Notification odd(NotificationType::Yes, "Odd", "Odd text", Action("Odd", "odd"));
    odd.type = static_cast<NotificationType>(7);
    panel.Show(odd);
    EXPECT_EQ(panel.title->text, "Odd");
    EXPECT_TRUE(panel.yesButton->IsActive());
    EXPECT_FALSE(panel.closeButton->IsActive());
    EXPECT_EQ(panel.yesButtonText->text, "Rate");
    Press(panel.yesButton);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
