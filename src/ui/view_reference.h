#pragma once

#include <concepts>

#include "ui/base_behaviour.h"

// A screen held by its own type, for the game states that show it with its own operations, and by its
// common life cycle, for the view controller that sets up and hides every screen alike. The view controller
// thereby needs nothing of how each screen is built. Assigned where the screen's type is known (the scene).
template <typename Screen>
class ViewReference {
public:
    ViewReference() = default;
    ViewReference(Screen* screen)  // NOLINT: implicit on purpose, so the scene assigns a plain pointer
        : screen(screen), behaviour(AsBehaviour(screen)) {}

    Screen* Get() const { return screen; }
    Screen* operator->() const { return screen; }
    Screen& operator*() const { return *screen; }
    explicit operator bool() const { return screen != nullptr; }
    BaseBehaviour* Behaviour() const { return behaviour; }

private:
    template <typename S>
    static BaseBehaviour* AsBehaviour(S* screen) {
        static_assert(std::derived_from<S, BaseBehaviour>, "a screen is a BaseBehaviour");
        return screen;
    }

    Screen* screen = nullptr;
    BaseBehaviour* behaviour = nullptr;
};
