/*
 * Runs the hint search on the calling thread: it advances only inside Poll, by one step a call, or
 * to its end in lockstep.
 */
#include <chrono>

#include "play/hint_job.h"

// A page without threads: the search takes a slice of each frame that asks for it.
struct HintJob::Core {
    HintSearch search;
    bool done = false;
    bool lockstep = false;

    Core(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options)
        : search(stage, position, options) {}
};

HintJob::HintJob(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options,
                 bool lockstep)
    : core_(std::make_unique<Core>(stage, position, options)) {
    core_->lockstep = lockstep;
}

HintJob::~HintJob() = default;

bool HintJob::Poll() {
    // Once done, further polls skip the loop and do not step the finished search again.
    while (!core_->done) {
        core_->done = core_->search.Step(std::chrono::milliseconds(kSliceMilliseconds));
        // Outside lockstep the rest of the search waits for later polls.
        if (!core_->lockstep) break;
    }
    return core_->done;
}

const Hint& HintJob::Result() const { return core_->search.Result(); }

std::shared_ptr<const KnownPlay> HintJob::Play() const { return core_->search.Play(); }
