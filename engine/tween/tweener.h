#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_channel.h"

namespace engine {

enum class LoopType {
    Restart,  // Every loop runs from the start to the end.
    Yoyo,     // Every second loop runs back from the end to the start.
};

// One value driven over a duration along an easing curve. The start value is read when the delay is over,
// so a tween that waits (or waits its turn in a sequence) starts from wherever the value stands then.
class Tweener final : public Tween {
public:
    Tweener() = default;
    Tweener(TweenChannel channel, float duration);

    float Step(float dt) override;
    void Seek(float progress) override;
    bool HasStarted() const override { return started_; }

    void SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
    // `loops` runs (−1: for ever; 0 counts as 1). A tween of no duration runs once whatever its loops.
    void SetLoops(int loops, LoopType type = LoopType::Restart);

    float Duration() const { return duration_; }
    // Delay plus every loop; a tween that loops for ever counts one loop.
    float Span() const;
    // Puts the tween `time` seconds into its span; what Seek does, in seconds.
    void SeekTime(float time);

private:
    bool Endless() const { return loops_ < 0 && duration_ > 0.0f; }
    float ActiveSpan() const;
    void Begin();
    // Applies the value `active` seconds after the delay.
    void ApplyAt(float active);

    TweenChannel channel_;
    float duration_ = 0.0f;
    Ease ease_ = Ease::Unset;
    float overshootOrAmplitude_ = kDefaultOvershoot;
    float period_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float elapsed_ = 0.0f;  // Since the start, delay included.
    bool started_ = false;
};

}  // namespace engine
