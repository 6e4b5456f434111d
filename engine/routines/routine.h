#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// What a suspended routine waits for; written by the awaiters, read by the scheduler.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame };
    Kind kind = Kind::None;
    float seconds = 0.0f;
};

namespace detail {
// Shared by a top-level routine and every routine it awaits: which frame to resume and what it waits for.
struct RoutineFrame {
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    std::exception_ptr error;
};
}  // namespace detail

// A timed routine: a C++20 coroutine that waits game seconds, one frame, or a nested routine.
// Owned by the component that started it (see Component::StartRoutine); it never runs on its own.
// A coroutine lambda must not capture: the closure dies before the routine ends. Pass values as parameters.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineFrame* frame = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                promise_type& promise = self.promise();
                // After an exception the awaiting routine does not go on: the scheduler ends the whole chain.
                if (promise.continuation && !promise.frame->error) {
                    promise.frame->leaf = promise.continuation;
                    return promise.continuation;
                }
                promise.frame->leaf = nullptr;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            if (frame != nullptr) frame->error = std::current_exception();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Awaiting a routine runs it at once, inside the awaiting one, until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept {
        handle_.promise().frame = parent.promise().frame;
        handle_.promise().continuation = parent;
        handle_.promise().frame->leaf = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

// Waits this many seconds of game time. A wait of 0 still resumes on a later frame.
struct WaitSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) const noexcept {
        self.promise().frame->leaf = self;
        self.promise().frame->wait = {RoutineWait::Kind::Seconds, seconds};
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine step.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) const noexcept {
        self.promise().frame->leaf = self;
        self.promise().frame->wait = {RoutineWait::Kind::Frame, 0.0f};
    }
    void await_resume() const noexcept {}
};

// Identifies one started routine, to stop it early. A default handle stops nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
