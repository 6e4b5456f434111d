#pragma once

#include <memory>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/routines/routine.h"

namespace engine {

class Component;

// Runs the scene's timed routines once per frame, after the every-frame hooks. The clock is the
// scene's; a routine started during a frame sees that frame's time and resumes on a later frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; returns a handle to stop it.
    RoutineHandle Start(Component& owner, Routine routine);
    // Ends one routine: it is never resumed again. A routine that stops itself finishes its current step.
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Resumes every routine whose wait is over. Routines started during this step wait for the next frame.
    void Step();

private:
    struct Entry {
        RoutineHandle handle;
        const Component* owner = nullptr;
        Routine::Handle root;
        detail::RoutineFrame frame;
        float resumeAt = 0.0f;
        std::int64_t suspendedFrame = 0;
        bool running = false;
        bool finished = false;
    };

    void Resume(Entry& entry);
    void Finish(Entry& entry);
    bool IsDue(const Entry& entry) const;

    const FrameClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
