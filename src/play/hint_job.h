#pragma once

#include <memory>

#include "platform/sliced_work.h"
#include "solver/hint.h"

// A hint searched where it cannot hold up a frame (see SlicedWork). Made on the main thread and asked
// there, once a frame, whether it is done; dropping it stops the search.
class HintJob {
public:
    // In `lockstep`, the first Poll waits for the whole search: a driver that must run the same every time
    // (the simulator) gets its hint in the same frame however fast the machine.
    HintJob(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options,
            bool lockstep = false);
    HintJob(const HintJob&) = delete;
    HintJob& operator=(const HintJob&) = delete;

    // True once the hint is known. In a page this is where the search takes its slice of the frame.
    bool Poll() { return work_.Poll(); }
    // The hint, once Poll has returned true.
    const Hint& Result() const { return search_.Result(); }
    // The play the hint is the first step of, once Poll has returned true: the next search of the level
    // starts from it.
    std::shared_ptr<const KnownPlay> Play() const { return search_.Play(); }

    // The most one frame gives the search in a page: a 60 Hz frame has some 16 ms, the game needs the rest.
    static constexpr int kSliceMilliseconds = 4;

private:
    HintSearch search_;
    // Last, so that it stops before the search it steps goes away.
    SlicedWork work_;
};
