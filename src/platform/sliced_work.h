#pragma once

#include <chrono>
#include <functional>
#include <memory>

// Work that cannot hold up a frame, done a slice at a time: on a worker thread on the desktop, one slice
// a frame in a page without threads. Made on the main thread and asked there, once a frame, whether it is
// done; dropping it stops the work within one slice.
class SlicedWork {
public:
    // Works for about the time given and says whether the work is done. It runs on the worker on the
    // desktop; whatever it leaves behind is read on the main thread only once Poll has returned true.
    using Step = std::function<bool(std::chrono::milliseconds)>;

    // In `lockstep`, the first Poll waits for the whole work: a driver that must run the same every time
    // (the simulator) gets its answer in the same frame however fast the machine.
    SlicedWork(Step step, std::chrono::milliseconds slice, bool lockstep = false);
    ~SlicedWork();
    SlicedWork(const SlicedWork&) = delete;
    SlicedWork& operator=(const SlicedWork&) = delete;

    // True once the work is done. In a page this is where the work takes its slice of the frame.
    bool Poll();

private:
    struct Core;
    std::unique_ptr<Core> core_;
};
