#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene.h"
#include "flow/base_behaviour_state_machine.h"

// The one machine of type T in the loaded scene (the camera's). Unlike SingletonBaseBehaviour it logs
// nothing when there is none.
template <typename T>
class SingletonStateMachine : public BaseBehaviourStateMachine {
public:
    static T* Instance() {
        if (!instance) {
            engine::Scene* scene = engine::Scene::Current();
            instance = scene ? scene->FindFirstActive<T>() : nullptr;
        }
        return instance.Get();
    }

    static void Delete() {
        engine::Log::Info("Deleting Singleton of type: " + engine::TypeName<T>());
        instance = nullptr;
    }

private:
    static inline engine::ComponentRef<T> instance;
};
