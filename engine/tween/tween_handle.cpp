#include "engine/tween/tween_handle.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace engine {

Tween* TweenHandle::Resolve() const { return owner_ != nullptr ? owner_->Find(*this) : nullptr; }

Tweener* TweenHandle::ResolveTweener(const char* operation) const {
    if (owner_ == nullptr) return nullptr;
    if (kind_ == Kind::Sequence) {
        if (Resolve() != nullptr)
            Log::Error(std::string("Tweens: ") + operation + " applies to single tweens, not to a sequence");
        return nullptr;
    }
    return owner_->FindTweener(*this);
}

bool TweenHandle::IsValid() const { return Resolve() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const Tween* tween = Resolve();
    return tween != nullptr && tween->IsPlaying();
}

bool TweenHandle::IsComplete() const {
    const Tween* tween = Resolve();
    return tween != nullptr && tween->IsComplete();
}

void TweenHandle::Kill() {
    if (owner_ != nullptr) owner_->KillHandle(*this);
}

void TweenHandle::Pause() {
    if (Tween* tween = Resolve()) tween->Pause();
}

void TweenHandle::Play() {
    if (Tween* tween = Resolve()) tween->Play();
}

void TweenHandle::Rewind() {
    if (Tween* tween = Resolve()) tween->Rewind();
}

void TweenHandle::Restart() {
    if (Tween* tween = Resolve()) tween->Restart();
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (Tweener* tween = ResolveTweener("SetEase")) tween->SetEase(ease, overshootOrAmplitude, period);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tweener* tween = ResolveTweener("SetLoops")) tween->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* tween = Resolve()) tween->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (Tween* tween = Resolve()) tween->SetTarget(target);
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (Tween* tween = Resolve()) tween->SetAutoKill(autoKill);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* tween = Resolve()) tween->OnComplete(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::Append(TweenHandle tween) {
    if (owner_ != nullptr) owner_->Append(*this, tween);
    return *this;
}

}  // namespace engine
