#include <utility>

#include "platform/sliced_work.h"

// A page without threads: the work takes a slice of each frame that asks for it.
struct SlicedWork::Core {
    Step step;
    std::chrono::milliseconds slice;
    bool lockstep;
    bool done = false;

    Core(Step step, std::chrono::milliseconds slice, bool lockstep)
        : step(std::move(step)), slice(slice), lockstep(lockstep) {}
};

SlicedWork::SlicedWork(Step step, std::chrono::milliseconds slice, bool lockstep)
    : core_(std::make_unique<Core>(std::move(step), slice, lockstep)) {}

SlicedWork::~SlicedWork() = default;

bool SlicedWork::Poll() {
    while (!core_->done) {
        core_->done = core_->step(core_->slice);
        if (!core_->lockstep) break;
    }
    return core_->done;
}
