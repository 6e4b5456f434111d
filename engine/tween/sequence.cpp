#include "engine/tween/sequence.h"

#include <algorithm>

namespace engine {

float Sequence::Step(float dt) {
    if (killed_ || paused_) return 0.0f;
    if (complete_) return dt;
    started_ = true;
    const std::uint32_t epoch = epoch_;
    float remaining = dt > 0.0f ? dt : 0.0f;
    if (waited_ < delay_) {
        const float wait = std::min(remaining, delay_ - waited_);
        waited_ += wait;
        remaining -= wait;
        if (waited_ < delay_) return 0.0f;
    }
    while (current_ < tweens_.size()) {
        Tweener& tween = tweens_[current_];
        remaining = tween.Step(remaining);
        // A callback of that tween paused, rewound or killed the sequence: the rest of the step is void.
        if (epoch_ != epoch) return 0.0f;
        if (!tween.IsComplete()) return 0.0f;
        ++current_;
    }
    Finish();
    return remaining;
}

void Sequence::Seek(float progress) {
    ++epoch_;
    complete_ = false;
    started_ = started_ || progress > 0.0f;
    float span = 0.0f;
    for (const Tweener& tween : tweens_) span += tween.Span();
    const float time = progress > 0.0f ? std::min(progress, 1.0f) * (delay_ + span) : 0.0f;
    waited_ = std::min(time, delay_);

    // The tween at `time`: those before it are at their end, those after it back at their start. Later
    // tweens go back first, last one first, so where several drive one value the earliest start wins.
    float before = delay_;
    std::size_t at = 0;
    while (at < tweens_.size() && (progress >= 1.0f || time >= before + tweens_[at].Span())) {
        before += tweens_[at].Span();
        ++at;
    }
    for (std::size_t i = tweens_.size(); i-- > at + 1;) tweens_[i].Seek(0.0f);
    for (std::size_t i = 0; i < at; ++i) tweens_[i].Seek(1.0f);
    if (at < tweens_.size()) tweens_[at].SeekTime(time - before);
    current_ = at;
    complete_ = progress >= 1.0f;
}

bool Sequence::Targets(const void* target) const {
    if (Tween::Targets(target)) return true;
    return target != nullptr && std::any_of(tweens_.begin(), tweens_.end(),
                                            [target](const Tweener& t) { return t.Targets(target); });
}

void Sequence::Clear() {
    tweens_.clear();
    current_ = 0;
    waited_ = 0.0f;
    started_ = false;
    ResetControls();
}

}  // namespace engine
