#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace {

class Host : public engine::Component {};

engine::Routine Wait(std::vector<std::string>& journal, std::string tag, float seconds) {
    journal.push_back(tag + ".start");
    co_await engine::WaitSeconds{seconds};
    journal.push_back(tag + ".end");
}

engine::Routine Nested(std::vector<std::string>& journal) {
    journal.push_back("outer.start");
    co_await Wait(journal, "inner", 0.5f);
    co_await engine::WaitFrame{};
    journal.push_back("outer.end");
}

engine::Routine Throws() {
    co_await engine::WaitFrame{};
    throw std::runtime_error("cracked");
}

class RoutineTest : public ::testing::Test {
protected:
    void Advance(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) scene.AdvanceFrame(dt);
    }

    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> journal;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndResumesWhenTheTimeIsReached) {
    (void)host.StartRoutine(Wait(journal, "a", 0.3f));
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start"}));
    Advance(2);
    EXPECT_EQ(journal.size(), 1u);
    Advance(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.end"}));
}

TEST_F(RoutineTest, AZeroWaitResumesOnALaterFrameEvenWhenStartedInsideAFrame) {
    (void)host.StartRoutine(Wait(journal, "a", 0.0f));
    EXPECT_EQ(journal.size(), 1u) << "never inside the call that started it";
    Advance(1);
    EXPECT_EQ(journal.back(), "a.end");
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
    (void)host.StartRoutine(Nested(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"outer.start", "inner.start"}));
    Advance(5);
    EXPECT_EQ(journal.back(), "inner.end");
    Advance(1);
    EXPECT_EQ(journal.back(), "outer.end");
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationEndsEveryRoutineOfTheObjectForGood) {
    (void)host.StartRoutine(Wait(journal, "a", 0.2f));
    (void)host.StartRoutine(Nested(journal));
    object.SetActive(false);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
    object.SetActive(true);
    Advance(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "outer.start", "inner.start"}));
}

TEST_F(RoutineTest, StopEndsOnlyThatRoutine) {
    const engine::RoutineHandle first = host.StartRoutine(Wait(journal, "a", 0.2f));
    (void)host.StartRoutine(Wait(journal, "b", 0.2f));
    host.StopRoutine(first);
    EXPECT_FALSE(scene.Routines().IsRunning(first));
    Advance(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "b.start", "b.end"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsLoggedAndIgnored) {
    engine::LogCapture log;
    object.SetActive(false);
    EXPECT_EQ(host.StartRoutine(Wait(journal, "a", 0.1f)), engine::RoutineHandle{});
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "A routine cannot start on \"host\": the object is inactive."));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    engine::LogCapture log;
    (void)host.StartRoutine(Throws());
    Advance(1);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "A routine ended with an exception: cracked"));
}

// A routine that hides its own object in the middle of a step: it finishes that step, never another.
engine::Routine HidesItself(engine::GameObject& object, std::vector<std::string>& journal) {
    co_await engine::WaitFrame{};
    object.SetActive(false);
    journal.push_back("after hide");
    co_await engine::WaitFrame{};
    journal.push_back("never");
}

TEST_F(RoutineTest, ARoutineThatHidesItsObjectFinishesItsStepOnly) {
    (void)host.StartRoutine(HidesItself(object, journal));
    Advance(1);
    object.SetActive(true);
    Advance(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"after hide"}));
}

}  // namespace
