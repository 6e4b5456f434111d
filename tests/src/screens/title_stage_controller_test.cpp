#include "screens/title_stage_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

struct Call {
    std::string what;
    float time;
};

// A zero that slides to any tile in `slideTime`, except to `unreachable`; it writes down what it is asked.
class FakeZero : public engine::Component, public TitleStageZero {
public:
    float slideTime = 0.45f;
    engine::Component* unreachable = nullptr;
    engine::Component* endPoint = nullptr;
    std::vector<Call> calls;
    int endPointTests = 0;

    void Init() override { Note("init"); }
    void Spawn(engine::Component*) override {
        GetGameObject().SetActive(true);
        target = nullptr;
        Note("spawn");
    }
    void ToMoveState(engine::Component* tile) override {
        target = tile;
        arrival = Time().time + slideTime;
        Note("move");
    }
    bool IsInEndPointPosition() const override {
        ++const_cast<FakeZero*>(this)->endPointTests;
        return target != nullptr && target != unreachable && target == endPoint && Time().time >= arrival;
    }
    void ToEndPointState() override { Note("sink"); }
    void Hide() override { GetGameObject().SetActive(false); }

    std::vector<Call> Calls(const std::string& what) const {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.what == what) found.push_back(call);
        return found;
    }

private:
    void Note(const std::string& what) { calls.push_back({what, GetScene().Clock().time}); }

    engine::Component* target = nullptr;
    float arrival = 0.0f;
};

class Tile : public engine::Component {};

// The template: a title, a board with a spawn tile and an end tile, and three zeros on the board.
class TitleStageTest : public ::testing::Test {
protected:
    TitleStageTest() {
        engine::GameObject& root = scene.CreateObject("TitleStage");
        controller = &root.AddComponent<TitleStageController>();
        controller->title = &root.CreateChild("Title");
        controller->stage = &root.CreateChild("Board");
        controller->spawnPoint = &controller->stage->CreateChild("Spawn").AddComponent<Tile>();
        controller->endPoint = &controller->stage->CreateChild("End").AddComponent<Tile>();
        for (int i = 0; i < 3; ++i) {
            FakeZero& zero =
                controller->stage->CreateChild("Zero0" + std::to_string(i + 1)).AddComponent<FakeZero>();
            zero.endPoint = controller->endPoint;
            zeros.push_back(&zero);
            controller->zeroControllers.push_back(&zero);
        }
        controller->Init();
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) scene.AdvanceFrame(1.0f / 60.0f);
    }
    float Now() const { return scene.Clock().time; }
    bool Shown(const engine::GameObject* object) const { return object->ActiveInHierarchy(); }

    engine::Scene scene;
    TitleStageController* controller = nullptr;
    std::vector<FakeZero*> zeros;
};

constexpr float kFrame = 1.0f / 60.0f + 1e-4f;

TEST_F(TitleStageTest, InitSetsUpEveryZeroAndLeavesAllHiddenUntilShown) {
    for (FakeZero* zero : zeros) ASSERT_EQ(zero->Calls("init").size(), 1u);
    EXPECT_FALSE(Shown(controller->title));
    EXPECT_FALSE(Shown(controller->stage));

    controller->Show();
    EXPECT_TRUE(Shown(controller->title));
    EXPECT_TRUE(Shown(controller->stage));
    Run(3.0f);
    for (FakeZero* zero : zeros) EXPECT_TRUE(zero->Calls("spawn").empty()) << "no zero before Play";
}

TEST_F(TitleStageTest, ZerosStartOneSecondApartAndEachCyclesOnItsOwn) {
    controller->Show();
    const float start = Now();
    controller->Play();
    Run(6.0f);

    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(zeros[i]->Calls("spawn").at(0).time - start, static_cast<float>(i), kFrame)
            << "zero " << i;

    // The first zero: a second after it drops in it slides; the arrival is seen at the next tenth of a
    // second; it sinks then, and drops in again a second later.
    const FakeZero& first = *zeros[0];
    EXPECT_NEAR(first.Calls("move").at(0).time - start, 1.0f, kFrame);
    EXPECT_NEAR(first.Calls("sink").at(0).time - start, 1.5f, 2 * kFrame);
    EXPECT_NEAR(first.Calls("spawn").at(1).time - start, 2.5f, 3 * kFrame);
    EXPECT_NEAR(first.Calls("spawn").at(2).time - start, 5.0f, 4 * kFrame);
}

TEST_F(TitleStageTest, AZeroThatNeverArrivesIsTestedEveryTenthOfASecondAndNeverRespawned) {
    zeros[0]->unreachable = controller->endPoint;
    controller->Show();
    controller->Play();
    Run(6.0f);
    EXPECT_EQ(zeros[0]->Calls("spawn").size(), 1u);
    EXPECT_TRUE(zeros[0]->Calls("sink").empty());
    EXPECT_NEAR(zeros[0]->endPointTests, 51, 2) << "from the slide at 1 s to 6 s, ten tests a second";
    EXPECT_GE(zeros[1]->Calls("spawn").size(), 2u) << "the others go on";
}

TEST_F(TitleStageTest, HidingStopsEveryZeroAndShowingAgainWaitsForPlay) {
    controller->Show();
    controller->Play();
    Run(1.2f);
    controller->Hide();
    EXPECT_FALSE(Shown(controller->title));
    EXPECT_FALSE(Shown(controller->stage));
    for (FakeZero* zero : zeros) EXPECT_FALSE(zero->GetGameObject().ActiveSelf()) << "no zero left standing";

    std::vector<std::size_t> counts;
    for (FakeZero* zero : zeros) counts.push_back(zero->calls.size());
    controller->Show();
    Run(5.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(zeros[i]->calls.size(), counts[i]) << "zero " << i << " stays still";

    const float again = Now();
    controller->Play();
    EXPECT_EQ(zeros[0]->Calls("spawn").back().time, again) << "Play starts the show over";
}

TEST_F(TitleStageTest, PlayingAgainStartsTheShowOverInsteadOfRunningTwo) {
    controller->Show();
    const float start = Now();
    controller->Play();
    Run(0.5f);
    controller->Play();
    Run(3.0f);
    const std::vector<Call> moves = zeros[0]->Calls("move");
    ASSERT_EQ(moves.size(), 1u) << "the first cycle's slide at 1 s never comes";
    EXPECT_NEAR(moves[0].time - start, 1.5f, kFrame);
    EXPECT_EQ(zeros[2]->Calls("spawn").size(), 1u);
}

TEST_F(TitleStageTest, WithoutItsTilesTheShowDoesNotStartAndSaysWhy) {
    controller->endPoint = nullptr;
    controller->Show();
    engine::LogCapture log;
    controller->Play();
    Run(2.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The title stage needs a spawn point and an end point; its zeros stay hidden."));
    for (FakeZero* zero : zeros) EXPECT_TRUE(zero->Calls("spawn").empty());
}

}  // namespace
