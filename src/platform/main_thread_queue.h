#pragma once

#include <cstddef>
#include <cstdint>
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
    // Like Post, but no drain numbered `drain` or lower runs it. A reply to a request made during drain N
    // (or after it, before the next) is posted after N, so it reaches the caller on a later frame however
    // fast it came back. Safe from any thread.
    void PostAfterDrain(std::uint64_t drain, std::function<void()> action);
    // The number of the drain running now, or of the last one when none is running; 0 before the first.
    // Safe from any thread.
    std::uint64_t DrainNumber() const;

    // Main thread only. Runs what is pending, in posting order, and what those actions post in turn, until
    // nothing is left, so a chain of continuations settles within one frame. An action that throws is
    // logged and the others still run. A Drain called from inside an action does nothing. Returns how
    // many actions ran.
    std::size_t Drain();

    std::size_t PendingCount() const;

private:
    struct Pending {
        std::function<void()> action;
        // Runs only in a drain numbered above this.
        std::uint64_t afterDrain = 0;
    };

    mutable std::mutex mutex_;
    std::deque<Pending> pending_;
    std::uint64_t drainNumber_ = 0;
    bool draining_ = false;
};
