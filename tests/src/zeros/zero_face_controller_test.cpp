#include "zeros/zero_face_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/app/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

class ZeroFaceControllerTest : public ::testing::Test {
protected:
    ZeroFaceControllerTest() {
        engine::GameObject& object = scene.CreateObject("Face");
        animation = &object.AddComponent<engine::AnimationPlayer>();
        animation->AddState({"Idle", 1.0f, true, ""});
        animation->AddState({"Blink", 0.1f, false, "Idle"});
        animation->AddState({"Alarm", 1.0f, true, ""});
        face = &object.AddComponent<ZeroFaceController>();
        face->Init();
    }

    std::string Showing() const {
        const engine::AnimationState* state = animation->CurrentState();
        return state ? state->name : "";
    }

    // A power of two, so whole seconds are whole frames.
    static constexpr float kFrame = 1.0f / 64.0f;
    engine::Scene scene;
    engine::AnimationPlayer* animation = nullptr;
    ZeroFaceController* face = nullptr;
};

TEST_F(ZeroFaceControllerTest, EndsHiddenAndPlaysNothingWhileHidden) {
    EXPECT_FALSE(face->IsActive());
    EXPECT_EQ(face->anim, animation);
    face->Play(ZeroFaceID::Alarm);
    EXPECT_EQ(animation->CurrentState(), nullptr);

    face->Show();
    EXPECT_EQ(Showing(), "Idle");
    face->Play(ZeroFaceID::Alarm);
    EXPECT_EQ(Showing(), "Alarm");
    // Shown again while showing, it keeps one blink routine.
    face->Show();
    EXPECT_EQ(Showing(), "Idle");
    EXPECT_EQ(scene.Routines().RunningCount(), 1u);
}

TEST_F(ZeroFaceControllerTest, BlinksAfterOneToFourWholeSecondsEvenWhenAlarmed) {
    engine::Random::InitState(20240611);
    face->Show();
    face->Play(ZeroFaceID::Alarm);
    std::map<int, int> waits;
    float lastBlink = scene.Clock().time;
    bool wasBlinking = false;
    while (waits.size() < 4 || scene.Clock().time < 400.0f) {
        scene.AdvanceFrame(kFrame);
        const bool blinking = Showing() == "Blink";
        if (blinking && !wasBlinking) {
            const float wait = scene.Clock().time - lastBlink;
            EXPECT_NEAR(wait, std::round(wait), 1e-3f);
            ++waits[static_cast<int>(std::round(wait))];
            lastBlink = scene.Clock().time;
        }
        wasBlinking = blinking;
        ASSERT_LT(scene.Clock().time, 1000.0f);
    }
    ASSERT_EQ(waits.size(), 4u);
    EXPECT_EQ(waits.begin()->first, 1);
    EXPECT_EQ(waits.rbegin()->first, 4);

    // Hidden, the face stops blinking.
    face->Hide();
    for (int i = 0; i < 64 * 5; ++i) scene.AdvanceFrame(kFrame);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

}  // namespace
