#include "flow/base_behaviour_state_machine.h"

#include "engine/scene/game_object.h"

BaseBehaviourStateController& BaseBehaviourStateMachine::GetState(const StateType& type) {
    if (auto it = instances.find(type.id); it != instances.end()) return *it->second;
    BaseBehaviourStateController& created = type.create(GetGameObject());
    instances[type.id] = &created;
    return created;
}

void BaseBehaviourStateMachine::ChangeState(const StateType& type) {
    PreviousStateExit();
    MakeCurrent(type);
    CurrentStateEnter();
}

void BaseBehaviourStateMachine::ChangeState(const StateType& type, std::function<void()> onComplete) {
    PreviousStateExit();
    MakeCurrent(type);
    currentStateController->SetOnComplete(std::move(onComplete));
    CurrentStateEnter();
}

void BaseBehaviourStateMachine::Return() {
    if (states.empty()) return;
    PreviousStateExit();
    MakeCurrent(*states[states.size() - 2]);
    CurrentStateEnter();
}

void BaseBehaviourStateMachine::PreviousStateExit() {
    if (currentStateController == nullptr) return;
    const StateType* leaving = currentStateType;
    currentStateController->Exit();
    states.push_back(leaving);
}

void BaseBehaviourStateMachine::MakeCurrent(const StateType& type) {
    currentStateController = &GetState(type);
    currentStateType = &type;
}

void BaseBehaviourStateMachine::CurrentStateEnter() {
    if (currentStateController != nullptr) currentStateController->Enter();
}

void BaseBehaviourStateMachine::Update() {
    if (currentStateController != nullptr) currentStateController->StateUpdate();
}

void BaseBehaviourStateMachine::FixedUpdate() {
    if (currentStateController != nullptr) currentStateController->StateFixedUpdate();
}

void BaseBehaviourStateMachine::LateUpdate() {
    if (currentStateController != nullptr) currentStateController->StateLateUpdate();
}
