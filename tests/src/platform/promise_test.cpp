#include "platform/promise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "platform/main_thread_queue.h"
#include "platform/main_thread_queue_pump.h"

namespace {

class PromiseTest : public ::testing::Test {
protected:
    PromiseTest() { MainThreadQueue::Main().Drain(); }
    ~PromiseTest() override { MainThreadQueue::Main().Drain(); }

    static void Drain() { MainThreadQueue::Main().Drain(); }

    std::vector<std::string> journal;
};

TEST_F(PromiseTest, CallbacksRunOnlyWhenTheQueueIsDrainedNeverInsideTheSettlingOrAttachingCall) {
    Promise<int> early;
    early.Then([this](int value) { journal.push_back("early " + std::to_string(value)); });
    early.Resolve(4);
    EXPECT_TRUE(journal.empty()) << "not inside Resolve";

    Promise<int> settled;
    settled.Resolve(7);
    settled.Then([this](int value) { journal.push_back("late " + std::to_string(value)); });
    EXPECT_TRUE(journal.empty()) << "not inside Then on a settled promise";

    Promise<void> failed;
    failed.Catch([this](const PromiseError& error) { journal.push_back(error.message); });
    failed.Reject({"no connection"});
    EXPECT_TRUE(journal.empty()) << "not inside Reject";

    Drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"early 4", "late 7", "no connection"}));
}

TEST_F(PromiseTest, IsSettledExactlyOnceAndALaterAttemptIsLoggedAndIgnored) {
    engine::LogCapture log;
    Promise<std::string> promise;
    promise.Then([this](const std::string& value) { journal.push_back("resolved " + value); });
    promise.Catch([this](const PromiseError& error) { journal.push_back("rejected " + error.message); });
    promise.Resolve("first");
    promise.Resolve("second");
    promise.Reject({"third"});
    Drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"resolved first"}));
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 2u);
}

TEST_F(PromiseTest, ThenChainsValuesAndWaitsForAPromiseThatAContinuationReturns) {
    Promise<int> first;
    Promise<std::string> inner;
    first.Then([](int value) { return value * 2; })
        .Then([this, inner](int doubled) {
            journal.push_back("doubled " + std::to_string(doubled));
            return inner;
        })
        .Then([this](const std::string& text) { journal.push_back("inner " + text); })
        .Then([this] { journal.push_back("void continuation"); });

    first.Resolve(21);
    Drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"doubled 42"})) << "waits for the returned promise";

    inner.Resolve("thawed");
    Drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"doubled 42", "inner thawed", "void continuation"}))
        << "a whole chain settles within one drain";
}

TEST_F(PromiseTest, ARejectionSkipsTheRestOfTheChainAndReachesTheFailureHandler) {
    struct Case {
        const char* name;
        std::function<Promise<int>(std::vector<std::string>&)> start;
    };
    const Case cases[] = {
        {"the first promise is rejected",
         [](std::vector<std::string>&) { return Promise<int>::Rejected({"backend refused"}); }},
        {"a continuation returns a rejected promise",
         [](std::vector<std::string>& journal) {
             Promise<int> start;
             start.Resolve(1);
             return start.Then([&journal](int) {
                 journal.push_back("ran");
                 return Promise<int>::Rejected({"backend refused"});
             });
         }},
        {"a continuation throws",
         [](std::vector<std::string>& journal) {
             Promise<int> start;
             start.Resolve(1);
             return start.Then([&journal](int) -> int {
                 journal.push_back("ran");
                 throw std::runtime_error("backend refused");
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        c.start(journal)
            .Then([this](int) { journal.push_back("skipped 1"); })
            .Then([this] { journal.push_back("skipped 2"); })
            .Catch([this](const PromiseError& error) { journal.push_back("caught " + error.message); });
        Drain();
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.back(), "caught backend refused");
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "skipped 1") +
                      std::count(journal.begin(), journal.end(), "skipped 2"),
                  0);
    }
}

TEST_F(PromiseTest, AFailureHandlerIsNotCalledForAResolvedPromise) {
    Promise<void> promise;
    promise.Catch([this](const PromiseError&) { journal.push_back("caught"); });
    promise.Resolve();
    Drain();
    EXPECT_TRUE(journal.empty());
}

TEST_F(PromiseTest, APromiseSettledOnAnotherThreadDeliversOnTheThreadThatDrains) {
    Promise<int> promise;
    std::thread::id deliveredOn;
    promise.Then([&](int) { deliveredOn = std::this_thread::get_id(); });
    std::thread worker([promise] { promise.Resolve(3); });
    worker.join();
    EXPECT_EQ(deliveredOn, std::thread::id{});
    Drain();
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

// Records, in its Update hook, whether the reply had already arrived.
class ReplyWatcher : public engine::Component {
public:
    bool* replied = nullptr;
    std::vector<bool> seenInUpdate;

protected:
    void Update() override { seenInUpdate.push_back(*replied); }
};

TEST_F(PromiseTest, TheFrameLoopDeliversRepliesBeforeTheFramesUpdateHooks) {
    engine::Scene scene;
    scene.Service<MainThreadQueuePump>();
    bool replied = false;
    auto& watcher = scene.CreateObject("watcher").AddComponent<ReplyWatcher>();
    watcher.replied = &replied;

    Promise<void> reply;
    reply.Then([&] { replied = true; });
    scene.AdvanceFrame(0.016f);
    reply.Resolve();
    EXPECT_FALSE(replied);
    scene.AdvanceFrame(0.016f);
    EXPECT_EQ(watcher.seenInUpdate, (std::vector<bool>{false, true}));
}

}  // namespace
