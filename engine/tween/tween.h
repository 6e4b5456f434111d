#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// What single tweens and sequences share: a delay, a target, a completion callback, and the controls
// (pause, play, rewind, restart, kill). A tween is a plain steppable object: it moves only when Step or
// Seek is called; the scene's Tweens service does that once per frame for the tweens it owns.
class Tween {
public:
    Tween() = default;
    virtual ~Tween() = default;
    Tween(Tween&&) = default;
    Tween& operator=(Tween&&) = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Advances by `dt` seconds. Returns the part of `dt` left over once the tween has reached its end (all
    // of it if it had already ended); 0 while it runs, waits its delay, is paused or killed. The completion
    // callback runs inside the step that reaches the end.
    virtual float Step(float dt) = 0;
    // Puts the tween at `progress` (0…1) of its whole run, delay included, and applies the value there.
    // No callback runs. At 0 the tween is back before its delay, its target back at its start value if it
    // had started; at 1 it is complete.
    virtual void Seek(float progress) = 0;
    // True if the tween drives `target` (a sequence: itself or any of its tweens).
    virtual bool Targets(const void* target) const { return target != nullptr && target_ == target; }
    virtual bool HasStarted() const = 0;

    // Seconds to wait before the first value changes; only before the tween has started.
    void SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
    float Delay() const { return delay_; }
    // The object this tween belongs to, for killing every tween of an object at once.
    void SetTarget(const void* target) { target_ = target; }
    const void* Target() const { return target_; }
    void OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    // A tween that is not auto-killed stays when it ends, to be rewound and replayed.
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    bool AutoKill() const { return autoKill_; }

    void Pause();
    void Play();
    // Back to the start (before the delay), paused.
    void Rewind();
    // Back to the start and playing.
    void Restart();
    // Stops for good, without completing: the tween never touches its target again.
    void Kill();

    bool IsPlaying() const { return !paused_ && !complete_ && !killed_; }
    bool IsComplete() const { return complete_; }
    bool IsKilled() const { return killed_; }

protected:
    // Marks the tween complete, then runs the completion callback.
    void Finish();
    // Back to the settings and state of a new tween.
    void ResetControls();

    float delay_ = 0.0f;
    const void* target_ = nullptr;
    std::function<void()> onComplete_;
    bool autoKill_ = true;
    bool paused_ = false;
    bool complete_ = false;
    bool killed_ = false;
    // Changes with every control call, so a step notices that a callback paused, rewound or killed the
    // tween it is in, and stops there.
    std::uint32_t epoch_ = 0;
};

}  // namespace engine
