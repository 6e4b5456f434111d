#include <atomic>
#include <thread>
#include <utility>

#include "platform/sliced_work.h"

// The worker steps in short slices so that dropped work stops within one of them.
struct SlicedWork::Core {
    Step step;
    std::chrono::milliseconds slice;
    bool lockstep;
    std::atomic<bool> done = false;
    std::atomic<bool> stop = false;
    std::jthread worker;

    Core(Step step, std::chrono::milliseconds slice, bool lockstep)
        : step(std::move(step)), slice(slice), lockstep(lockstep) {}
};

SlicedWork::SlicedWork(Step step, std::chrono::milliseconds slice, bool lockstep)
    : core_(std::make_unique<Core>(std::move(step), slice, lockstep)) {
    core_->worker = std::jthread([core = core_.get()] {
        while (!core->stop.load(std::memory_order_relaxed))
            if (core->step(core->slice)) {
                core->done.store(true, std::memory_order_release);
                return;
            }
    });
}

SlicedWork::~SlicedWork() {
    core_->stop.store(true, std::memory_order_relaxed);
    if (core_->worker.joinable()) core_->worker.join();
}

bool SlicedWork::Poll() {
    if (core_->lockstep && core_->worker.joinable()) core_->worker.join();
    return core_->done.load(std::memory_order_acquire);
}
