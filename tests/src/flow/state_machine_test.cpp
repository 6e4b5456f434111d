#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "flow/base_behaviour_state_machine.h"
#include "flow/singleton_state_machine.h"

namespace {

std::vector<std::string> journal;

class Machine : public BaseBehaviourStateMachine {};

// A state that records its calls under its own name.
template <char Name>
class Letter : public BaseBehaviourStateController {
public:
    int plays = 0;
    std::function<void()> onPlay;

    void Enter() override {
        journal.push_back(std::string("enter ") + Name + (onComplete ? " with callback" : ""));
        BaseBehaviourStateController::Enter();
    }
    void Exit() override {
        journal.push_back(std::string("exit ") + Name);
        BaseBehaviourStateController::Exit();
    }
    void StateUpdate() override {
        ++plays;
        journal.push_back(std::string("play ") + Name);
        if (onPlay) onPlay();
    }
};
class A : public Letter<'A'> {};
class B : public Letter<'B'> {};
class C : public Letter<'C'> {};

std::vector<std::string> Names(const std::vector<const StateType*>& history) {
    std::vector<std::string> names;
    names.reserve(history.size());
    for (const StateType* type : history) names.push_back(type->name);
    return names;
}

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }

    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("game");
    Machine& machine = object.AddComponent<Machine>();
};

TEST_F(StateMachineTest, AChangeExitsTheOldStateThenEntersTheNewOne) {
    machine.To<A>();
    machine.To<B>();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
    EXPECT_TRUE(machine.IsCurrentState<B>());
    EXPECT_EQ(object.GetComponent<B>(), &machine.GetState<B>()) << "states live on the machine's object";
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateReentersTheSameInstance) {
    machine.To<A>();
    A& first = machine.GetState<A>();
    machine.To<A>();
    EXPECT_EQ(&machine.GetState<A>(), &first);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "enter A"}));
    EXPECT_EQ(machine.History().size(), 1u);
}

TEST_F(StateMachineTest, ReturnToggles_BetweenTheLastTwoStates) {
    machine.Return();
    EXPECT_EQ(machine.CurrentState(), nullptr) << "no state yet: nothing to return to";
    machine.To<A>();
    machine.Return();
    EXPECT_TRUE(machine.IsCurrentState<A>()) << "only one state was ever entered";
    EXPECT_TRUE(machine.History().empty());

    machine.To<B>();
    machine.To<C>();
    machine.Return();
    EXPECT_TRUE(machine.IsCurrentState<B>());
    EXPECT_EQ(Names(machine.History()), (std::vector<std::string>{"A", "B", "C"}));
    machine.Return();
    EXPECT_TRUE(machine.IsCurrentState<C>());
    EXPECT_EQ(Names(machine.History()), (std::vector<std::string>{"A", "B", "C", "B"}));
}

TEST_F(StateMachineTest, AskingAboutAStateNeverVisitedCreatesItWithoutEnteringIt) {
    machine.To<A>();
    EXPECT_FALSE(machine.IsCurrentState<C>());
    EXPECT_NE(object.GetComponent<C>(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A"}));
}

TEST_F(StateMachineTest, OnlyTheCurrentStatePlaysAndANewStatePlaysFromTheNextFrame) {
    machine.GetState<A>().onPlay = [this] { machine.To<B>(); };
    scene.AdvanceFrame(0.1f);
    EXPECT_TRUE(journal.empty()) << "no current state: no frame calls";

    machine.To<A>();
    journal.clear();
    scene.AdvanceFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"play A", "exit A", "enter B"}));
    journal.clear();
    scene.AdvanceFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"play B"}));
    EXPECT_EQ(machine.GetState<A>().plays, 1);
}

TEST_F(StateMachineTest, TheCallbackIsInPlaceWhenTheNewStateEnters) {
    bool called = false;
    machine.ChangeState<A>([&] { called = true; });
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A with callback"}));
    EXPECT_FALSE(called);
}

TEST_F(StateMachineTest, ChangesByRuntimeTypeFoundByFullName) {
    StateTypeRegistry::Register<B>("GameStates.B");
    const StateType* type = StateTypeRegistry::Find("GameStates.B");
    ASSERT_NE(type, nullptr);
    machine.To(*type);
    EXPECT_TRUE(machine.IsCurrentState<B>());
    EXPECT_EQ(StateTypeRegistry::Find("GameStates.Missing"), nullptr);
}

class Camera : public SingletonStateMachine<Camera> {};

TEST(SingletonStateMachine, FindsTheMachineSilentlyAndForgetsItOnDelete) {
    engine::LogCapture log;
    engine::Scene scene;
    EXPECT_EQ(Camera::Instance(), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    auto& camera = scene.CreateObject("camera").AddComponent<Camera>();
    EXPECT_EQ(Camera::Instance(), &camera);
    Camera::Delete();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Deleting Singleton of type: Camera"));
}

}  // namespace
