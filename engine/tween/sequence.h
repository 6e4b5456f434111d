#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tweener.h"

namespace engine {

// Tweens played one after another. Each starts the moment the one before it ends, with the time that one
// left over, so a sequence keeps to its total duration whatever the frame rate. The sequence's callback
// runs when the last of them has ended; each tween's own callback runs when that tween ends.
class Sequence final : public Tween {
public:
    Sequence() = default;

    // Adds a tween that has not started yet at the end.
    void Append(Tweener tween) { tweens_.push_back(std::move(tween)); }

    float Step(float dt) override;
    void Seek(float progress) override;
    bool Targets(const void* target) const override;
    bool HasStarted() const override { return started_; }

    std::size_t Size() const { return tweens_.size(); }
    // Back to an empty, unstarted sequence; keeps its room for tweens.
    void Clear();

private:
    std::vector<Tweener> tweens_;
    std::size_t current_ = 0;  // The tween playing now.
    float waited_ = 0.0f;      // Of the sequence's own delay.
    bool started_ = false;
};

}  // namespace engine
