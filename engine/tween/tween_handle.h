#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tweener.h"

namespace engine {

class Tweens;

// A reference to a tween or a sequence of a scene's Tweens. It never owns: once the tween has ended
// (completed and auto-killed, or killed) the handle reads as invalid and every call on it does nothing, even
// after its pooled slot carries a newer tween. Setters return the handle, so a tween is set up in one
// expression. A handle must not outlive its scene, like any other reference into it.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsValid() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsSequence() const { return kind_ == Kind::Sequence; }

    // Ends the tween where it stands, without its completion callback.
    void Kill();
    void Pause();
    // Resumes a paused tween; a complete one stays complete (use Restart).
    void Play();
    // Back to the start, before the delay, and paused: the target gets its start value back.
    void Rewind();
    // Back to the start and playing.
    void Restart();

    // Single tweens only.
    TweenHandle& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
    // Single tweens only; `loops` −1 runs for ever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetTarget(const void* target);
    // Off: the tween stays when it ends, to be rewound and replayed, until it is killed.
    TweenHandle& SetAutoKill(bool autoKill);
    TweenHandle& OnComplete(std::function<void()> callback);
    // Sequences only: moves `tween` (a single tween that has not started) to the end of this sequence, which
    // must not have started either. The tween then belongs to the sequence and its own handle reads as
    // invalid.
    TweenHandle& Append(TweenHandle tween);

    bool operator==(const TweenHandle&) const = default;

private:
    friend class Tweens;
    enum class Kind : std::uint8_t { Tweener, Sequence };

    TweenHandle(Tweens* owner, Kind kind, std::uint32_t index, std::uint32_t generation)
        : owner_(owner), index_(index), generation_(generation), kind_(kind) {}
    Tween* Resolve() const;
    Tweener* ResolveTweener(const char* operation) const;

    Tweens* owner_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
    Kind kind_ = Kind::Tweener;
};

}  // namespace engine
