#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/type_name.h"
#include "engine/scene/game_object.h"

class BaseBehaviourStateController;

// A state class as a value: a machine changes state by type, known at compile time or found at run time
// by its full name ("GameStates.TransitionState").
struct StateType {
    std::type_index id;
    std::string name;
    BaseBehaviourStateController& (*create)(engine::GameObject&);

    bool operator==(const StateType& other) const { return id == other.id; }

    template <typename T>
    static const StateType& Of() {
        static const StateType type{typeid(T), engine::TypeName<T>(),
                                    [](engine::GameObject& object) -> BaseBehaviourStateController& {
                                        return object.AddComponent<T>();
                                    }};
        return type;
    }
};

// The state classes a machine can be sent to by name. The game registers its states once at start-up.
namespace StateTypeRegistry {

namespace detail {
inline std::unordered_map<std::string, const StateType*>& Types() {
    static std::unordered_map<std::string, const StateType*> types;
    return types;
}
}  // namespace detail

template <typename T>
void Register(const std::string& fullName) {
    detail::Types()[fullName] = &StateType::Of<T>();
}
// None when no state class has that name.
inline const StateType* Find(const std::string& fullName) {
    auto it = detail::Types().find(fullName);
    return it == detail::Types().end() ? nullptr : it->second;
}

}  // namespace StateTypeRegistry
