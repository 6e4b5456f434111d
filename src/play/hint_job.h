#pragma once

#include <memory>

#include "solver/hint.h"

// A hint searched where it cannot hold up a frame: on a worker thread on the desktop, a few milliseconds a
// frame in a page without threads. Made on the main thread and asked there, once a frame, whether it is
// done; dropping it stops the search.
class HintJob {
public:
    // In `lockstep`, the first Poll waits for the whole search: a driver that must run the same every time
    // (the simulator) gets its hint in the same frame however fast the machine.
    HintJob(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options,
            bool lockstep = false);
    ~HintJob();
    HintJob(const HintJob&) = delete;
    HintJob& operator=(const HintJob&) = delete;

    // True once the hint is known. In a page this is where the search takes its slice of the frame.
    bool Poll();
    // The hint, once Poll has returned true.
    const Hint& Result() const;
    // The play the hint is the first step of, once Poll has returned true: the next search of the level
    // starts from it.
    std::shared_ptr<const KnownPlay> Play() const;

    // The most one frame gives the search in a page: a 60 Hz frame has some 16 ms, the game needs the rest.
    static constexpr int kSliceMilliseconds = 4;

private:
    struct Core;
    std::unique_ptr<Core> core_;
};
