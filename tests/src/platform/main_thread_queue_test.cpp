#include "platform/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace {

TEST(MainThreadQueueTest, RunsInPostingOrderAndWhatActionsPostRunsInTheSameDrainAfterThem) {
    MainThreadQueue queue;
    std::vector<std::string> journal;
    queue.Post([&] {
        journal.push_back("a");
        queue.Post([&] { journal.push_back("c"); });
        EXPECT_EQ(queue.Drain(), 0u) << "no drain inside a drain";
    });
    queue.Post([&] { journal.push_back("b"); });
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(MainThreadQueueTest, AnActionPostedAfterADrainWaitsForTheNextOneEvenWhenPostedDuringIt) {
    MainThreadQueue queue;
    std::vector<std::string> journal;
    queue.Post([&] {
        journal.push_back("request");
        queue.PostAfterDrain(queue.DrainNumber(), [&] { journal.push_back("reply"); });
        queue.Post([&] { journal.push_back("same drain"); });
    });
    queue.Drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"request", "same drain"}));
    EXPECT_EQ(queue.PendingCount(), 1u);
    queue.Drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"request", "same drain", "reply"}));

    // Posted between drains, it may run in the very next one.
    queue.PostAfterDrain(queue.DrainNumber(), [&] { journal.push_back("between"); });
    queue.Drain();
    EXPECT_EQ(journal.back(), "between");
}

TEST(MainThreadQueueTest, AnActionThatThrowsIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    MainThreadQueue queue;
    int ran = 0;
    queue.Post([] { throw std::runtime_error("cracked"); });
    queue.Post([&] { ++ran; });
    queue.Drain();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "A main-thread callback failed: cracked"));
}

TEST(MainThreadQueueTest, PostsFromManyThreadsAreAllDelivered) {
    MainThreadQueue queue;
    std::atomic<int> ran = 0;
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) queue.Post([&] { ++ran; });
        });
    std::size_t drained = 0;
    while (ran < 8000) {
        drained += queue.Drain();
        if (ran < 8000) std::this_thread::yield();
    }
    for (auto& thread : threads) thread.join();
    drained += queue.Drain();
    EXPECT_EQ(drained, 8000u);
    EXPECT_EQ(ran, 8000);
}

}  // namespace
