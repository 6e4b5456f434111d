#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

// Work handed to the game's main thread. Anything may post from any thread (a backend reply, a finished
// file write); the frame loop drains the queue once per frame, in the frame's input phase
// (MainThreadQueuePump), so every callback runs on the main thread, before the frame's Update hooks, and
// never inside the call that posted it.
class MainThreadQueue {
public:
    // The one queue of the game's main thread.
    static MainThreadQueue& Main();

    // Safe from any thread.
    void Post(std::function<void()> action);

    // Main thread only. Runs what is pending, in posting order, and what those actions post in turn, until
    // nothing is left, so a chain of continuations settles within one frame. An action that throws is
    // logged and the others still run. A Drain called from inside an action does nothing. Returns how
    // many actions ran.
    std::size_t Drain();

    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> pending_;
    bool draining_ = false;
};
