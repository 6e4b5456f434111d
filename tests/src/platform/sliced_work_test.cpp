#include "platform/sliced_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Work of `steps` slices, each writing down the slice it was given: what the main thread reads once Poll
// has said the work is done.
struct CountedWork {
    explicit CountedWork(int steps) : steps(steps) {}
    bool Step(milliseconds slice) {
        slices.push_back(slice);
        return static_cast<int>(slices.size()) == steps;
    }
    int steps;
    std::vector<milliseconds> slices;
};

TEST(SlicedWorkTest, DoneWorkIsReadWholeAfterPollSaysSoAndInLockstepAtTheFirstPoll) {
    for (const bool lockstep : {false, true}) {
        SCOPED_TRACE(lockstep ? "in lockstep" : "free");
        CountedWork counted(50);
        SlicedWork work([&](milliseconds slice) { return counted.Step(slice); }, milliseconds(4), lockstep);
        int polls = 1;
        while (!work.Poll()) {
            ASSERT_LT(++polls, 100000) << "the work never ends";
            std::this_thread::sleep_for(milliseconds(1));
        }
        if (lockstep) {
            EXPECT_EQ(polls, 1);
        }
        EXPECT_EQ(counted.slices, std::vector<milliseconds>(50, milliseconds(4)));
        EXPECT_TRUE(work.Poll()) << "done stays done";
    }
}

TEST(SlicedWorkTest, WorkDroppedBeforeItEndsStopsAndIsNeverSteppedAgain) {
    auto steps = std::make_shared<std::atomic<int>>(0);
    {
        SlicedWork work(
            [steps](milliseconds slice) {
                ++*steps;
                std::this_thread::sleep_for(slice);
                return false;
            },
            milliseconds(1));
        EXPECT_FALSE(work.Poll());
    }
    const int atDrop = steps->load();
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_EQ(steps->load(), atDrop);
}

}  // namespace
