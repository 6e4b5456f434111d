#include "engine/tween/tween.h"

namespace engine {

void Tween::Pause() {
    paused_ = true;
    ++epoch_;
}

void Tween::Play() {
    paused_ = false;
    ++epoch_;
}

void Tween::Rewind() {
    if (killed_) return;
    Seek(0.0f);
    paused_ = true;
}

void Tween::Restart() {
    if (killed_) return;
    Seek(0.0f);
    paused_ = false;
}

void Tween::Kill() {
    killed_ = true;
    ++epoch_;
}

void Tween::ResetControls() {
    delay_ = 0.0f;
    target_ = nullptr;
    onComplete_ = nullptr;
    autoKill_ = true;
    paused_ = false;
    complete_ = false;
    killed_ = false;
    ++epoch_;
}

void Tween::Finish() {
    complete_ = true;
    // The callback runs from a copy: it may replace this tween's callback, or reuse the tween, while it runs.
    if (onComplete_) {
        const std::function<void()> callback = onComplete_;
        callback();
    }
}

}  // namespace engine
