#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

template <typename T>
LerpChannel<T> Lerp(TweenAccess<T> access, const T& end) {
    LerpChannel<T> channel;
    channel.access = std::move(access);
    channel.end = end;
    return channel;
}

TweenAccess<glm::vec3> WorldPosition(Transform* t) {
    return {[t] { return t->Position(); }, [t](const glm::vec3& v) { t->SetPosition(v); }};
}
TweenAccess<glm::vec3> LocalPosition(Transform* t) {
    return {[t] { return t->localPosition; }, [t](const glm::vec3& v) { t->localPosition = v; }};
}
TweenAccess<glm::vec3> LocalScale(Transform* t) {
    return {[t] { return t->localScale; }, [t](const glm::vec3& v) { t->localScale = v; }};
}
TweenAccess<glm::quat> WorldRotation(Transform* t) {
    return {[t] { return t->Rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); }};
}
TweenAccess<glm::quat> LocalRotation(Transform* t) {
    return {[t] { return t->localRotation; }, [t](const glm::quat& q) { t->localRotation = q; }};
}

RotationChannel Rotation(TweenAccess<glm::quat> access, RotationMode mode) {
    RotationChannel channel;
    channel.access = std::move(access);
    channel.mode = mode;
    return channel;
}

PunchChannel Punch(TweenAccess<glm::vec3> access, const glm::vec3& punch, const PunchShape& shape) {
    PunchChannel channel;
    channel.access = std::move(access);
    channel.punch = punch;
    channel.shape = shape;
    return channel;
}

}  // namespace

Tweens::Tweens(Scene& scene) : scene_(scene) { scene_.AddSystem(FramePhase::Tweens, *this); }

Tweens::~Tweens() { scene_.RemoveSystem(*this); }

void Tweens::Reserve(std::size_t tweeners, std::size_t sequences) {
    running_.reserve(tweeners + sequences);
    arriving_.reserve(tweeners + sequences);
    freeTweeners_.reserve(tweeners);
    freeSequences_.reserve(sequences);
    while (tweeners_.size() < tweeners) {
        freeTweeners_.push_back(static_cast<std::uint32_t>(tweeners_.size()));
        tweeners_.emplace_back();
    }
    while (sequences_.size() < sequences) {
        freeSequences_.push_back(static_cast<std::uint32_t>(sequences_.size()));
        sequences_.emplace_back();
    }
}

TweenHandle Tweens::Add(Tweener tween, const void* target) {
    std::uint32_t index = 0;
    if (freeTweeners_.empty()) {
        index = static_cast<std::uint32_t>(tweeners_.size());
        tweeners_.emplace_back();
    } else {
        index = freeTweeners_.back();
        freeTweeners_.pop_back();
    }
    Slot<Tweener>& slot = tweeners_[index];
    slot.tween = std::move(tween);
    slot.tween.SetTarget(target);
    slot.alive = true;
    arriving_.push_back({Kind::Tweener, index});
    return TweenHandle(this, Kind::Tweener, index, slot.generation);
}

TweenHandle Tweens::CreateSequence() {
    std::uint32_t index = 0;
    if (freeSequences_.empty()) {
        index = static_cast<std::uint32_t>(sequences_.size());
        sequences_.emplace_back();
    } else {
        index = freeSequences_.back();
        freeSequences_.pop_back();
    }
    Slot<engine::Sequence>& slot = sequences_[index];
    slot.alive = true;
    arriving_.push_back({Kind::Sequence, index});
    return TweenHandle(this, Kind::Sequence, index, slot.generation);
}

TweenHandle Tweens::Move(Transform& transform, const glm::vec3& position, float duration) {
    return Add(Tweener(Lerp(WorldPosition(&transform), position), duration), &transform);
}

TweenHandle Tweens::LocalMove(Transform& transform, const glm::vec3& localPosition, float duration) {
    return Add(Tweener(Lerp(LocalPosition(&transform), localPosition), duration), &transform);
}

TweenHandle Tweens::Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    RotationChannel channel = Rotation(WorldRotation(&transform), RotationMode::ShortestTo);
    channel.end = Transform::FromEuler(eulerDegrees);
    return Add(Tweener(std::move(channel), duration), &transform);
}

TweenHandle Tweens::LocalRotate(Transform& transform, const glm::vec3& localEulerDegrees, float duration) {
    RotationChannel channel = Rotation(LocalRotation(&transform), RotationMode::ShortestTo);
    channel.end = Transform::FromEuler(localEulerDegrees);
    return Add(Tweener(std::move(channel), duration), &transform);
}

TweenHandle Tweens::RotateBy(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    RotationChannel channel = Rotation(WorldRotation(&transform), RotationMode::AddWorldEuler);
    channel.euler = eulerDegrees;
    return Add(Tweener(std::move(channel), duration), &transform);
}

TweenHandle Tweens::Scale(Transform& transform, const glm::vec3& localScale, float duration) {
    return Add(Tweener(Lerp(LocalScale(&transform), localScale), duration), &transform);
}

TweenHandle Tweens::PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                                  float elasticity) {
    return Add(Tweener(Punch(LocalPosition(&transform), punch, MakePunchShape(duration, vibrato, elasticity)),
                       duration),
               &transform);
}

TweenHandle Tweens::PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                               float elasticity) {
    return Add(Tweener(Punch(LocalScale(&transform), punch, MakePunchShape(duration, vibrato, elasticity)),
                       duration),
               &transform);
}

TweenHandle Tweens::PunchRotation(Transform& transform, const glm::vec3& punchDegrees, float duration,
                                  int vibrato, float elasticity) {
    RotationChannel channel = Rotation(LocalRotation(&transform), RotationMode::PunchEuler);
    channel.euler = punchDegrees;
    channel.shape = MakePunchShape(duration, vibrato, elasticity);
    return Add(Tweener(std::move(channel), duration), &transform);
}

TweenHandle Tweens::To(const void* target, std::function<float()> get, std::function<void(const float&)> set,
                       float end, float duration) {
    return Add(Tweener(Lerp<float>({std::move(get), std::move(set)}, end), duration), target);
}

TweenHandle Tweens::To(const void* target, std::function<glm::vec2()> get,
                       std::function<void(const glm::vec2&)> set, const glm::vec2& end, float duration) {
    return Add(Tweener(Lerp<glm::vec2>({std::move(get), std::move(set)}, end), duration), target);
}

TweenHandle Tweens::To(const void* target, std::function<glm::vec3()> get,
                       std::function<void(const glm::vec3&)> set, const glm::vec3& end, float duration) {
    return Add(Tweener(Lerp<glm::vec3>({std::move(get), std::move(set)}, end), duration), target);
}

Tween* Tweens::Find(const TweenHandle& handle) {
    if (handle.kind_ == Kind::Tweener) return FindTweener(handle);
    return FindSequence(handle);
}

Tweener* Tweens::FindTweener(const TweenHandle& handle) {
    if (handle.kind_ != Kind::Tweener || handle.index_ >= tweeners_.size()) return nullptr;
    Slot<Tweener>& slot = tweeners_[handle.index_];
    return slot.alive && slot.generation == handle.generation_ ? &slot.tween : nullptr;
}

engine::Sequence* Tweens::FindSequence(const TweenHandle& handle) {
    if (handle.kind_ != Kind::Sequence || handle.index_ >= sequences_.size()) return nullptr;
    Slot<engine::Sequence>& slot = sequences_[handle.index_];
    return slot.alive && slot.generation == handle.generation_ ? &slot.tween : nullptr;
}

Tween& Tweens::TweenOf(Entry entry) {
    if (entry.kind == Kind::Tweener) return tweeners_[entry.index].tween;
    return sequences_[entry.index].tween;
}

bool Tweens::IsAlive(Entry entry) const {
    return entry.kind == Kind::Tweener ? tweeners_[entry.index].alive : sequences_[entry.index].alive;
}

void Tweens::KillEntry(Entry entry) {
    // The slot's generation moves on at once, so every handle to it is stale from here; the slot itself is
    // reused only once it has left the run lists, after the update.
    if (entry.kind == Kind::Tweener) {
        Slot<Tweener>& slot = tweeners_[entry.index];
        slot.alive = false;
        ++slot.generation;
    } else {
        Slot<engine::Sequence>& slot = sequences_[entry.index];
        slot.alive = false;
        ++slot.generation;
    }
    TweenOf(entry).Kill();
    anyEnded_ = true;
}

void Tweens::KillHandle(const TweenHandle& handle) {
    if (Find(handle) != nullptr) KillEntry({handle.kind_, handle.index_});
}

int Tweens::Kill(const void* target) {
    if (target == nullptr) return 0;
    int killed = 0;
    for (const std::vector<Entry>* list : {&running_, &arriving_}) {
        for (const Entry entry : *list) {
            if (IsAlive(entry) && TweenOf(entry).Targets(target)) {
                KillEntry(entry);
                ++killed;
            }
        }
    }
    return killed;
}

void Tweens::Append(const TweenHandle& sequenceHandle, const TweenHandle& tweenHandle) {
    engine::Sequence* sequence = FindSequence(sequenceHandle);
    if (sequence == nullptr) {
        if (sequenceHandle.IsValid())
            Log::Error("Tweens: Append needs a sequence; this handle is a single tween");
        return;
    }
    Tweener* tween = FindTweener(tweenHandle);
    if (tween == nullptr) {
        Log::Error(tweenHandle.IsSequence() ? "Tweens: a sequence cannot be appended to a sequence"
                                            : "Tweens: the tween to append has already ended");
        return;
    }
    if (sequence->HasStarted()) {
        Log::Error("Tweens: cannot append to a sequence that has already started");
        return;
    }
    if (tween->HasStarted()) {
        Log::Error("Tweens: only a tween that has not started can join a sequence");
        return;
    }
    sequence->Append(std::move(*tween));
    // The tween lives on inside the sequence; its pooled slot is left behind, emptied.
    Slot<Tweener>& slot = tweeners_[tweenHandle.index_];
    slot.tween = Tweener();
    slot.alive = false;
    ++slot.generation;
    anyEnded_ = true;
}

std::size_t Tweens::Count() const {
    std::size_t count = 0;
    for (const std::vector<Entry>* list : {&running_, &arriving_})
        for (const Entry entry : *list) count += IsAlive(entry) ? 1 : 0;
    return count;
}

template <typename T>
void Tweens::StepSlot(Slot<T>& slot, float dt) {
    if (!slot.alive || !slot.tween.IsPlaying()) return;
    const std::uint32_t generation = slot.generation;
    slot.tween.Step(dt);
    // Its callback may have killed it, or restarted it; only a tween that still stands at its end goes.
    if (slot.generation == generation && slot.tween.IsComplete() && slot.tween.AutoKill()) {
        slot.alive = false;
        ++slot.generation;
        anyEnded_ = true;
    }
}

void Tweens::Update(float dt) {
    running_.insert(running_.end(), arriving_.begin(), arriving_.end());
    arriving_.clear();
    // Only the tweens that were there when the update began: callbacks add to arriving_, never to running_.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = running_[i];
        if (entry.kind == Kind::Tweener)
            StepSlot(tweeners_[entry.index], dt);
        else
            StepSlot(sequences_[entry.index], dt);
    }
    if (anyEnded_) ReleaseEnded();
}

void Tweens::Step(Scene& scene) { Update(scene.Clock().deltaTime); }

void Tweens::ReleaseEnded() {
    anyEnded_ = false;
    const auto release = [this](Entry entry) {
        if (IsAlive(entry)) return false;
        // Emptied now, so whatever the tween's functions held (captured objects) is let go.
        if (entry.kind == Kind::Tweener) {
            tweeners_[entry.index].tween = Tweener();
            freeTweeners_.push_back(entry.index);
        } else {
            sequences_[entry.index].tween.Clear();
            freeSequences_.push_back(entry.index);
        }
        return true;
    };
    std::erase_if(running_, release);
    std::erase_if(arriving_, release);
}

}  // namespace engine
