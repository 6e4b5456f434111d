#include "platform/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    if (draining_) return 0;
    draining_ = true;
    std::size_t ran = 0;
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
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
