#include "engine/frontend/stream_buffer.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace engine::frontend {
namespace {

TEST(StreamBufferTest, StorageGrowsOnlyWhenAFrameNeedsMore) {
    struct Case {
        std::size_t capacity;
        std::size_t needed;
        std::size_t expected;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 100, 200}, Case{200, 100, 200}, Case{200, 200, 200},
                          Case{200, 201, 402}, Case{4096, 0, 4096}})
        EXPECT_EQ(StreamCapacity(c.capacity, c.needed), c.expected) << c.capacity << " " << c.needed;
}

// Particles that grow by a few each frame make new storage a few times, not once a frame.
TEST(StreamBufferTest, AGrowingSceneSettlesAfterAFewFrames) {
    std::size_t capacity = 0;
    int grown = 0;
    for (std::size_t needed = 240; needed <= std::size_t{240000}; needed += 240) {
        const std::size_t next = StreamCapacity(capacity, needed);
        ASSERT_GE(next, needed);
        if (next != capacity) ++grown;
        capacity = next;
    }
    EXPECT_LE(grown, 11);
}

}  // namespace
}  // namespace engine::frontend
