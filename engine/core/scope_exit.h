#pragma once

#include <utility>

namespace engine {

// Runs `action` when the scope ends, however it ends (a return, or an exception passing through), so
// a clean-up is written once.
template <typename Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action_;
};

}  // namespace engine
