#include "platform/serial_worker.h"

#include <utility>

#ifndef THAW_NO_THREADS

SerialWorker::SerialWorker() : thread_([this] { Run(); }) {}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SerialWorker::Push(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SerialWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping still runs what was asked for first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

#else

// Without threads (the web build, which any static host can serve), the jobs run on the caller's thread
// as they are pushed, still one after another: one pushed by a running job waits for it to end. Their
// replies still go through the main-thread queue, so the game sees them in a later frame either way.
SerialWorker::SerialWorker() = default;

SerialWorker::~SerialWorker() = default;

void SerialWorker::Push(Job job) {
    jobs_.push_back(std::move(job));
    if (!running_) Run();
}

void SerialWorker::Run() {
    running_ = true;
    while (!jobs_.empty()) {
        Job next = std::move(jobs_.front());
        jobs_.pop_front();
        next();
    }
    running_ = false;
}

#endif
