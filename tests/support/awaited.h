#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

#include "engine/scene/scene.h"
#include "platform/promise.h"

// The outcome of one promise, as a test sees it: whether it has settled, with what, and in which frame of
// the current scene.
template <typename T>
class Awaited {
public:
    explicit Awaited(const Promise<T>& promise) : state_(std::make_shared<State>()) {
        auto state = state_;
        auto rejected = [state](const PromiseError& error) {
            state->error = error.message;
            state->Settled();
        };
        if constexpr (std::is_void_v<T>) {
            promise.Then([state] { state->Settled(); }).Catch(rejected);
        } else {
            promise
                .Then([state](const T& value) {
                    state->value = value;
                    state->Settled();
                })
                .Catch(rejected);
        }
    }

    bool Settled() const { return state_->settled; }
    bool Resolved() const { return state_->settled && !state_->error; }
    // The rejection's message; none while pending or once resolved.
    const std::optional<std::string>& Error() const { return state_->error; }
    const std::optional<detail::PromiseValue<T>>& Value() const { return state_->value; }
    // The frame of the current scene in which it settled.
    std::int64_t Frame() const { return state_->frame; }

private:
    struct State {
        bool settled = false;
        std::optional<std::string> error;
        std::optional<detail::PromiseValue<T>> value;
        std::int64_t frame = -1;

        void Settled() {
            settled = true;
            if (engine::Scene* scene = engine::Scene::Current()) frame = scene->Clock().frameCount;
        }
    };
    std::shared_ptr<State> state_;
};

// Steps `scene` a frame at a time, letting other threads run between frames, until `done` holds. Gives
// up after thirty seconds of real time and returns false: a guard against a reply that never comes, not a
// measure of speed (a synced commit on a busy disk can take seconds).
template <typename Done>
bool AdvanceUntil(engine::Scene& scene, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        scene.AdvanceFrame(1.0f / 60.0f);
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

template <typename T>
bool AdvanceUntilSettled(engine::Scene& scene, const Awaited<T>& awaited) {
    return AdvanceUntil(scene, [&] { return awaited.Settled(); });
}
