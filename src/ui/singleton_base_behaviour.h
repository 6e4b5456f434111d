#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene.h"
#include "ui/base_behaviour.h"

// The one component of type T in the loaded scene, found on first use and again after it is gone.
// It never creates one: a scene without it is a configuration fault, logged on every access.
template <typename T>
class SingletonBaseBehaviour : public BaseBehaviour {
public:
    static T* Instance() {
        if (!instance) {
            engine::Scene* scene = engine::Scene::Current();
            instance = scene ? scene->FindFirstActive<T>() : nullptr;
        }
        if (!instance)
            engine::Log::Error("An instance of " + engine::TypeName<T>() +
                               " is needed in the scene, but there is none.");
        return instance.Get();
    }

private:
    static inline engine::ComponentRef<T> instance;
};
