#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "flow/base_behaviour_state_controller.h"
#include "flow/state_type.h"
#include "ui/base_behaviour.h"

// A machine whose states are components on its own object. A change of state runs the old state's Exit,
// then the new state's Enter, before it returns; the frame calls go to the current state only.
class BaseBehaviourStateMachine : public BaseBehaviour {
public:
    template <typename T>
    bool IsCurrentState() {
        return currentStateController != nullptr && currentStateController == &GetState<T>();
    }

    // The machine's one instance of the state class, created on first request (not entered).
    template <typename T>
    T& GetState() {
        return static_cast<T&>(GetState(StateType::Of<T>()));
    }
    virtual BaseBehaviourStateController& GetState(const StateType& type);

    template <typename T>
    void ChangeState() {
        ChangeState(StateType::Of<T>());
    }
    // Hands `onComplete` to the new state before it is entered.
    template <typename T>
    void ChangeState(std::function<void()> onComplete) {
        ChangeState(StateType::Of<T>(), std::move(onComplete));
    }
    virtual void ChangeState(const StateType& type);
    void ChangeState(const StateType& type, std::function<void()> onComplete);

    // Back to the state before the current one. The history is never shortened, so two calls in a row
    // toggle between the last two states.
    virtual void Return();

    // The public way for anyone to move the machine.
    template <typename T>
    void To() {
        ChangeState<T>();
    }
    void To(const StateType& type) { ChangeState(type); }

    BaseBehaviourStateController* CurrentState() const { return currentStateController; }
    // The type of every state left, oldest first.
    const std::vector<const StateType*>& History() const { return states; }

protected:
    // Subclasses that override these call the base for the dispatch.
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void PreviousStateExit();
    void MakeCurrent(const StateType& type);
    void CurrentStateEnter();

    BaseBehaviourStateController* currentStateController = nullptr;
    const StateType* currentStateType = nullptr;
    std::vector<const StateType*> states;
    std::unordered_map<std::type_index, BaseBehaviourStateController*> instances;
};
