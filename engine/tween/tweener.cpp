#include "engine/tween/tweener.h"

#include <algorithm>
#include <cmath>

namespace engine {

Tweener::Tweener(TweenChannel channel, float duration)
    : channel_(std::move(channel)), duration_(duration > 0.0f ? duration : 0.0f) {}

void Tweener::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshootOrAmplitude_ = overshootOrAmplitude;
    period_ = period;
}

void Tweener::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

float Tweener::ActiveSpan() const { return Endless() ? duration_ : duration_ * static_cast<float>(loops_); }

float Tweener::Span() const { return delay_ + ActiveSpan(); }

void Tweener::Begin() {
    std::visit(
        [](auto& channel) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(channel)>, std::monostate>) channel.Begin();
        },
        channel_);
    started_ = true;
}

void Tweener::ApplyAt(float active) {
    float fraction = 1.0f;
    float loop = 0.0f;
    if (duration_ > 0.0f) {
        loop = std::floor(active / duration_);
        fraction = active / duration_ - loop;
        // The very end of a loop shows that loop's end value, not the start of the next one.
        if (fraction == 0.0f && loop > 0.0f) {
            loop -= 1.0f;
            fraction = 1.0f;
        }
        if (!Endless() && loop >= static_cast<float>(loops_)) {
            loop = static_cast<float>(loops_ - 1);
            fraction = 1.0f;
        }
    } else {
        loop = static_cast<float>(std::max(loops_, 1) - 1);
    }
    if (loopType_ == LoopType::Yoyo && std::fmod(loop, 2.0f) == 1.0f) fraction = 1.0f - fraction;
    const float eased = Evaluate(ease_, fraction, overshootOrAmplitude_, period_);
    std::visit(
        [eased](auto& channel) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(channel)>, std::monostate>)
                channel.Apply(eased);
        },
        channel_);
}

float Tweener::Step(float dt) {
    if (killed_ || paused_) return 0.0f;
    if (complete_) return dt;
    const float step = dt > 0.0f ? dt : 0.0f;
    elapsed_ += step;
    if (elapsed_ < delay_) return 0.0f;
    if (!started_) Begin();
    const float active = elapsed_ - delay_;
    if (!Endless()) {
        const float total = ActiveSpan();
        if (active >= total) {
            elapsed_ = delay_ + total;
            ApplyAt(total);
            const float leftover = std::min(active - total, step);
            Finish();
            return leftover;
        }
    }
    ApplyAt(active);
    return 0.0f;
}

void Tweener::Seek(float progress) {
    ++epoch_;
    complete_ = false;
    const float span = Span();
    const float time = progress > 0.0f ? std::min(progress, 1.0f) * span : 0.0f;
    elapsed_ = time;
    if (!(progress > 0.0f) || time < delay_) {
        if (started_) ApplyAt(0.0f);
        return;
    }
    if (!started_) Begin();
    ApplyAt(time - delay_);
    complete_ = !Endless() && progress >= 1.0f;
}

void Tweener::SeekTime(float time) {
    const float span = Span();
    Seek(time > 0.0f ? (span > 0.0f ? time / span : 1.0f) : 0.0f);
}

}  // namespace engine
