#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tweener.h"

namespace engine {

class Transform;

// The scene's tweens: it makes them, owns them in pools, and steps them once per frame with the scene
// clock's deltaTime, after the routines (FramePhase::Tweens). Obtain it with scene.Service<Tweens>().
//
// Timing rules the game relies on:
// - A tween made now moves first at the next tween update, never inside the call that made it; one of no
//   duration completes there. Tweens made during a tween update (in a completion callback) wait for the next.
// - Completion callbacks run during the tween update, on the main thread; they may make, kill, pause or
//   restart any tween, their own included.
// - Kill never runs the completion callback, and a killed tween never touches its target again.
//
// Every transform tween targets its transform, so Kill(&transform) stops all of them.
class Tweens final : public SceneService, public FrameSystem {
public:
    explicit Tweens(Scene& scene);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Makes room for this many single tweens and sequences, so that playing that many never allocates a slot.
    void Reserve(std::size_t tweeners, std::size_t sequences);

    // To a world position.
    TweenHandle Move(Transform& transform, const glm::vec3& position, float duration);
    TweenHandle LocalMove(Transform& transform, const glm::vec3& localPosition, float duration);
    // To a world rotation given as Euler angles (degrees), the shorter way round.
    TweenHandle Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    TweenHandle LocalRotate(Transform& transform, const glm::vec3& localEulerDegrees, float duration);
    // By Euler angles (degrees) about the world axes, added to the rotation it has when the tween starts.
    TweenHandle RotateBy(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    TweenHandle Scale(Transform& transform, const glm::vec3& localScale, float duration);

    // Punches: the value springs out by `punch`, swings back and forth across where it was, `vibrato` swings
    // a second, the back swings `elasticity` (0…1) as far as the out swings, and ends where it was.
    TweenHandle PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                              float elasticity = 1.0f);
    TweenHandle PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                           float elasticity = 1.0f);
    // About the object's own axes, in degrees.
    TweenHandle PunchRotation(Transform& transform, const glm::vec3& punchDegrees, float duration,
                              int vibrato = 10, float elasticity = 1.0f);

    // Any value through a getter and a setter (a screen rectangle's anchored position, a fill amount). The
    // getter is read once, when the tween starts. `target` identifies the owner for Kill (may be null).
    TweenHandle To(const void* target, std::function<float()> get, std::function<void(const float&)> set,
                   float end, float duration);
    TweenHandle To(const void* target, std::function<glm::vec2()> get,
                   std::function<void(const glm::vec2&)> set, const glm::vec2& end, float duration);
    TweenHandle To(const void* target, std::function<glm::vec3()> get,
                   std::function<void(const glm::vec3&)> set, const glm::vec3& end, float duration);

    // An empty sequence; fill it with Append before the next tween update.
    TweenHandle CreateSequence();

    // Kills every tween and sequence that drives `target` (a sequence if any of its tweens does), without
    // completing them. Returns how many were killed.
    int Kill(const void* target);

    // Tweens and sequences alive: running, paused, waiting, or ended and retained.
    std::size_t Count() const;

    // One tween update by `dt` seconds; the frame loop calls Step with the scene clock.
    void Update(float dt);
    void Step(Scene& scene) override;

private:
    friend class TweenHandle;
    using Kind = TweenHandle::Kind;

    template <typename T>
    struct Slot {
        T tween;
        std::uint32_t generation = 1;
        bool alive = false;
    };
    struct Entry {
        Kind kind;
        std::uint32_t index;
    };

    TweenHandle Add(Tweener tween, const void* target);
    Tween* Find(const TweenHandle& handle);
    Tweener* FindTweener(const TweenHandle& handle);
    engine::Sequence* FindSequence(const TweenHandle& handle);
    void KillHandle(const TweenHandle& handle);
    void Append(const TweenHandle& sequence, const TweenHandle& tween);
    Tween& TweenOf(Entry entry);
    bool IsAlive(Entry entry) const;
    void KillEntry(Entry entry);
    template <typename T>
    void StepSlot(Slot<T>& slot, float dt);
    // Returns the slots of ended tweens to the pools, once nothing can step them any more.
    void ReleaseEnded();

    Scene& scene_;
    std::deque<Slot<Tweener>> tweeners_;
    std::deque<Slot<engine::Sequence>> sequences_;
    std::vector<std::uint32_t> freeTweeners_;
    std::vector<std::uint32_t> freeSequences_;
    std::vector<Entry> running_;   // In the order they were made.
    std::vector<Entry> arriving_;  // Made since the last update began.
    bool anyEnded_ = false;
};

}  // namespace engine
