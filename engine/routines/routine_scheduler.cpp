#include "engine/routines/routine_scheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {
// Sums of float frame times drift; a wait that is due within this margin is due.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_)
        if (entry->root) entry->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->handle = {nextId_++};
    entry->owner = &owner;
    entry->root = routine.Release();
    entry->root.promise().frame = &entry->frame;
    entry->frame.leaf = entry->root;
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    Resume(started);
    return started.handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_)
        if (entry->handle == handle) Finish(*entry);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& entry : entries_)
        if (entry->owner == &owner) Finish(*entry);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return entry->handle == handle && !entry->finished; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->finished; }));
}

bool RoutineScheduler::IsDue(const Entry& entry) const {
    if (entry.finished || entry.running || clock_.frameCount <= entry.suspendedFrame) return false;
    if (entry.frame.wait.kind == RoutineWait::Kind::Seconds)
        return clock_.time + kTimeEpsilon >= entry.resumeAt;
    return true;
}

void RoutineScheduler::Step() {
    // Only the routines that existed when the step began; new ones already ran to their first wait.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (IsDue(entry)) Resume(entry);
    }
    std::erase_if(entries_, [](const auto& entry) { return entry->finished; });
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    entry.frame.wait = {};
    entry.frame.leaf.resume();
    entry.running = false;

    if (entry.frame.error) {
        try {
            std::rethrow_exception(entry.frame.error);
        } catch (const std::exception& error) {
            Log::Exception(std::string("A routine ended with an exception: ") + error.what());
        } catch (...) {
            Log::Exception("A routine ended with an unknown exception.");
        }
        Finish(entry);
        return;
    }
    if (entry.finished || entry.root.done()) {
        Finish(entry);
        return;
    }
    entry.suspendedFrame = clock_.frameCount;
    entry.resumeAt = clock_.time + entry.frame.wait.seconds;
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.finished = true;
    // A routine that stops itself (or hides its own object) is still on the stack: it is destroyed
    // once its step returns, by Resume.
    if (entry.running || !entry.root) return;
    entry.root.destroy();
    entry.root = {};
}

}  // namespace engine
