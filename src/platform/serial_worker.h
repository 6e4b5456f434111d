#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// One thread that runs jobs one after another, in the order they were pushed: how a backend keeps the
// game's calls in order off the main thread. Going away, it first runs what was already asked for.
// In a build without threads (THAW_NO_THREADS) the jobs run in order on the thread that pushes them.
class SerialWorker {
public:
    using Job = std::function<void()>;

    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void Push(Job job);

private:
    void Run();

    std::deque<Job> jobs_;
#ifndef THAW_NO_THREADS
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
#else
    bool running_ = false;
#endif
};
