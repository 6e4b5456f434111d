#pragma once

#include <cstdint>

namespace engine {

// Game time as the frame loop advances it. There is no global clock: the scene owns one and hands it to
// its components, routines and services, so a headless driver can step it by any dt.
struct FrameClock {
    float deltaTime = 0.0f;          // Seconds of this frame (the fixed step inside physics steps).
    float time = 0.0f;               // Seconds since the scene started, at the start of this frame.
    float fixedDeltaTime = 0.02f;    // The physics step.
    float maximumDeltaTime = 0.25f;  // A long stall never runs more physics steps than this covers.
    std::int64_t frameCount = 0;     // Frames begun so far; the first frame is 1.
    float fixedAccumulator = 0.0f;   // Time not yet consumed by physics steps.
};

}  // namespace engine
