/*
 * Runs the hint search on a worker thread, started in the constructor, until the search finishes
 * or the destructor asks it to stop. Result and Play read the search without a lock, so they must
 * wait until Poll has returned true.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "play/hint_job.h"

// The worker steps the search in short slices so that a dropped job stops within one of them.
struct HintJob::Core {
    HintSearch search;
    std::atomic<bool> done = false;
    std::atomic<bool> stop = false;
    std::jthread worker;
    bool lockstep = false;

    Core(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options)
        : search(stage, position, options) {}
};

HintJob::HintJob(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options,
                 bool lockstep)
    : core_(std::make_unique<Core>(stage, position, options)) {
    core_->lockstep = lockstep;
    core_->worker = std::jthread([core = core_.get()] {
        while (!core->stop.load(std::memory_order_relaxed))
            if (core->search.Step(std::chrono::milliseconds(kSliceMilliseconds))) {
                // Pairs with the acquire load in Poll: whoever sees true also sees the finished
                // hint.
                core->done.store(true, std::memory_order_release);
                return;
            }
    });
}

HintJob::~HintJob() {
    core_->stop.store(true, std::memory_order_relaxed);
    if (core_->worker.joinable()) core_->worker.join();
}

bool HintJob::Poll() {
    // The join leaves the worker no longer joinable, so later polls go straight to the flag.
    if (core_->lockstep && core_->worker.joinable()) core_->worker.join();
    return core_->done.load(std::memory_order_acquire);
}

const Hint& HintJob::Result() const { return core_->search.Result(); }

std::shared_ptr<const KnownPlay> HintJob::Play() const { return core_->search.Play(); }
