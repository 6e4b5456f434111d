#include "platform/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> action) { PostAfterDrain(0, std::move(action)); }

void MainThreadQueue::PostAfterDrain(std::uint64_t drain, std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back({std::move(action), drain});
}

std::uint64_t MainThreadQueue::DrainNumber() const {
    std::lock_guard lock(mutex_);
    return drainNumber_;
}

std::size_t MainThreadQueue::Drain() {
    if (draining_) return 0;
    draining_ = true;
    std::uint64_t number = 0;
    {
        std::lock_guard lock(mutex_);
        number = ++drainNumber_;
    }
    std::size_t ran = 0;
    for (;;) {
        {
            // Most frames have nothing to run: a queue of no length costs no allocation.
            std::lock_guard lock(mutex_);
            if (pending_.empty()) break;
        }
        // What may run now leaves the queue in posting order; what must wait stays, in its order.
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            std::deque<Pending> waiting;
            for (Pending& pending : pending_) {
                if (pending.afterDrain < number)
                    batch.push_back(std::move(pending.action));
                else
                    waiting.push_back(std::move(pending));
            }
            pending_.swap(waiting);
        }
        if (batch.empty()) break;
        for (auto& action : batch) {
            ++ran;
            try {
                action();
            } catch (const std::exception& failure) {
                engine::Log::Exception(std::string("A main-thread callback failed: ") + failure.what());
            } catch (...) {
                engine::Log::Exception("A main-thread callback failed with an unknown exception.");
            }
        }
    }
    draining_ = false;
    return ran;
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}
