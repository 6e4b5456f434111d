#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "audio/audio_system.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "ui/panel_scale_behaviour.h"
#include "ui/view_controller.h"

namespace {

constexpr float kFrame = 0.05f;

// Writes down when its object is shown, so a test sees in which order objects were set up.
class ShowProbe : public engine::Component {
public:
    explicit ShowProbe(std::vector<std::string>& journal) : journal(journal) {}

protected:
    void OnEnable() override { journal.push_back(GetGameObject().Name()); }

private:
    std::vector<std::string>& journal;
};

class ViewControllerTest : public ::testing::Test {
protected:
    ViewControllerTest() {
        auto& audioObject = scene.CreateObject("Audio");
        audio = &audioObject.AddComponent<AudioSystem>();
        audio->sfxSources.push_back(
            &scene.CreateObject("SFX", &audioObject).AddComponent<engine::AudioPlayer>());
        auto knock = std::make_shared<engine::AudioClip>();
        knock->name = "WoodKnock";
        knock->length = 0.1f;
        audio->sfxClips.push_back(knock);
    }
    template <typename View>
    View& Make(const std::string& name) {
        engine::GameObject& object = scene.CreateObject(name);
        object.SetActive(false);
        object.AddComponent<ShowProbe>(journal);
        return object.AddComponent<View>();
    }
    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) scene.AdvanceFrame(kFrame);
    }
    int Knocks() const {
        int knocks = 0;
        for (const engine::AudioPlayer* player : audio->sfxSources)
            knocks += static_cast<int>(player->PlayCount());
        return knocks;
    }

    engine::Scene scene;
    AudioSystem* audio = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ViewControllerTest, InitSetsUpEveryPanelInOrderLeavesThemHiddenAndNamesWhatIsMissing) {
    auto& views = scene.CreateObject("Views").AddComponent<ViewController>();
    views.notificationPanelController = &Make<NotificationPanelController>("Notification");
    views.footerController = &Make<FooterController>("Footer");
    views.footerController->text = &scene.CreateObject("Footer.Text").AddComponent<engine::Text>();
    views.loaderController = &Make<LoaderController>("Loader");
    views.transitionPanelController = &Make<TransitionPanelController>("Transition");
    views.rateUsPanelController = &Make<NotificationPanelController>("RateUs");

    engine::LogCapture log;
    views.Init();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Notification", "Footer", "Loader", "Transition", "RateUs"}));
    for (BaseBehaviour* view : std::vector<BaseBehaviour*>{
             views.notificationPanelController, views.footerController, views.loaderController,
             views.transitionPanelController, views.rateUsPanelController})
        EXPECT_FALSE(view->IsActive()) << view->GetGameObject().Name();
    EXPECT_TRUE(views.IsActive()) << "the view controller's own object stays as it was";

    std::vector<std::string> missing;
    for (const std::string& message : log.Messages(engine::LogLevel::Error))
        if (message.starts_with("The view controller")) missing.push_back(message);
    EXPECT_EQ(missing, (std::vector<std::string>{
                           "The view controller has no titleScreenController in the scene.",
                           "The view controller has no levelScreenController in the scene.",
                           "The view controller has no mainMenuScreenController in the scene.",
                           "The view controller has no levelCompleteScreenController in the scene.",
                           "The view controller has no gameOverScreenController in the scene.",
                           "The view controller has no settingsPanelController in the scene.",
                       }));

    EXPECT_EQ(views.footerController->text->text, "Thaw v" + engine::Application::Version());

    // Hiding the screens leaves the panels that are open as they are.
    for (BaseBehaviour* panel :
         std::vector<BaseBehaviour*>{views.notificationPanelController, views.footerController,
                                     views.loaderController, views.transitionPanelController})
        panel->Show();
    views.HideAllScreens();
    EXPECT_TRUE(views.notificationPanelController->IsActive());
    EXPECT_TRUE(views.footerController->IsActive());
    EXPECT_TRUE(views.loaderController->IsActive());
    EXPECT_TRUE(views.transitionPanelController->IsActive());
}

TEST_F(ViewControllerTest, TheDoorCoversTheScreenForHalfTheTimeAndOpensOneFrameLater) {
    enum class Kind { Door = 0, Curtain = 1 };
    struct Request {
        Kind transitionID;
        float timeout;
    };
    auto& transition = Make<TransitionPanelController>("Transition");
    auto& door = scene.CreateObject("Door", &transition.GetGameObject()).AddComponent<PanelScaleBehaviour>();
    door.animationData = {.time = 3.0f, .ease = Ease::Linear};
    auto& curtain =
        scene.CreateObject("Curtain", &transition.GetGameObject()).AddComponent<PanelScaleBehaviour>();
    transition.panels = {&door, &curtain};
    glm::vec3& doorScale = door.GetTransform().localScale;
    scene.AdvanceFrame(kFrame);

    transition.Show(Request{Kind::Door, 1.0f});
    EXPECT_TRUE(transition.IsActive());
    EXPECT_TRUE(door.IsActive());
    EXPECT_FALSE(curtain.GetGameObject().ActiveSelf());
    EXPECT_EQ(door.animationData.time, 0.5f);
    EXPECT_EQ(doorScale, glm::vec3(0.0f));
    Wait(0.5f);
    EXPECT_EQ(doorScale, glm::vec3(1.0f)) << "closed in the frame of half time";
    scene.AdvanceFrame(kFrame);
    EXPECT_LT(doorScale.x, 1.0f) << "opening from the next frame";
    Wait(1.0f);
    EXPECT_EQ(doorScale, glm::vec3(0.0f));
    EXPECT_TRUE(transition.IsActive()) << "shown until its owner hides it";

    engine::LogCapture log;
    transition.Show(Request{static_cast<Kind>(5), 1.0f});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is no transition panel for the transition 5."));
}

TEST_F(ViewControllerTest, TheLoaderKnocksItsIconsInTurnWithASoundEachAndStartsOverWhenShownAgain) {
    auto& loader = Make<LoaderController>("Loader");
    loader.animationData = {.value = 0.3f, .time = 0.5f, .ease = Ease::Linear};
    std::vector<engine::GameObject*> icons;
    for (const char* name : {"Icon0", "Icon1", "Icon2"})
        icons.push_back(&scene.CreateObject(name, &loader.GetGameObject()));
    loader.icons = icons;
    const auto knocking = [&] {
        std::vector<int> moving;
        for (int i = 0; i < 3; ++i)
            if (icons[static_cast<std::size_t>(i)]->GetTransform().localScale != glm::vec3(1.0f))
                moving.push_back(i);
        return moving;
    };

    // Each knock is seen in the frame its sound is played, when its punch has just begun.
    loader.Show();
    ASSERT_EQ(Knocks(), 1);
    scene.AdvanceFrame(kFrame);
    std::vector<std::vector<int>> seen{knocking()};
    float lastKnock = 0.0f;
    for (int knock = 2; knock <= 5; ++knock) {
        for (int frame = 0; frame < 20 && Knocks() < knock; ++frame) scene.AdvanceFrame(kFrame);
        ASSERT_EQ(Knocks(), knock);
        seen.push_back(knocking());
        const float at = scene.Clock().time;
        if (knock > 2) {
            EXPECT_NEAR(at - lastKnock, 0.5f, 1e-3f);
        }
        lastKnock = at;
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0}, {1}, {2}, {0}, {1}}));

    loader.Hide();
    Wait(1.0f);
    loader.Show();
    scene.AdvanceFrame(kFrame);
    EXPECT_EQ(knocking(), std::vector<int>{0});
}

}  // namespace
