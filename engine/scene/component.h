#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/frame_clock.h"
#include "engine/routines/routine.h"

namespace engine {

class Collider;
class GameObject;
class Scene;
class Transform;

// The three hooks the frame loop calls on every enabled component, each in a pass of its own.
enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate, Count };

// The base of everything attached to an object. The engine calls the hooks below; each says when.
// Hooks are protected (the every-frame ones private, see below): only the engine calls them. Never destroy
// objects from a hook; hide them.
class Component {
public:
    Component() : alive_(std::make_shared<Component*>(this)) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    // The scene's clock: this frame's deltaTime and time.
    const FrameClock& Time() const;

    // Runs `routine` at once up to its first wait, then once per frame. It ends when the object becomes
    // inactive, and is then never resumed. Starting one on an inactive object is logged and ignored.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // True between OnEnable and OnDisable.
    bool IsEnabled() const { return enabled_; }
    // Lets others hold a reference that notices when this component is gone.
    std::weak_ptr<Component*> AliveToken() const { return alive_; }

protected:
    // Once, the first time the object is active in the hierarchy (or at AddComponent if it already is).
    virtual void Awake() {}
    // Each time the object becomes active in the hierarchy, after Awake the first time.
    virtual void OnEnable() {}
    // Each time the object stops being active in the hierarchy. Its routines have ended by then.
    virtual void OnDisable() {}
    // When a trigger collider of this object begins to overlap `other`.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    // When the application is paused (sent to the background) or resumed.
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class GameObject;
    friend class Scene;

    // The every-frame hooks. Override them (protected or private) where needed. The base bodies are
    // private so that no override can call them: reaching one tells the engine that this component
    // leaves the hook empty, and the frame loop stops calling it there (a component's type never changes).
    //
    // Every frame while active, after input and physics steps.
    virtual void Update() { LeavesEmpty(FrameHook::Update); }
    // Every physics step while active.
    virtual void FixedUpdate() { LeavesEmpty(FrameHook::FixedUpdate); }
    // Every frame while active, after routines and tweens.
    virtual void LateUpdate() { LeavesEmpty(FrameHook::LateUpdate); }

    void LeavesEmpty(FrameHook hook);
    bool HasEmpty(FrameHook hook) const { return (emptyHooks_ & Bit(hook)) != 0; }
    static std::uint8_t Bit(FrameHook hook) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
    }

    GameObject* gameObject_ = nullptr;
    bool awake_ = false;
    bool enabled_ = false;
    // The frame in which the component was last enabled: it is not called in that frame's hook passes.
    std::int64_t enabledFrame_ = -1;
    // The every-frame hooks found empty so far, one bit per FrameHook.
    std::uint8_t emptyHooks_ = 0;
    std::shared_ptr<Component*> alive_;
};

// A reference to a component that reads as none once the component is destroyed.
template <typename T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component)  // NOLINT: implicit on purpose
        : component_(component), alive_(component ? component->AliveToken() : std::weak_ptr<Component*>{}) {}

    T* Get() const { return alive_.expired() ? nullptr : component_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* component_ = nullptr;
    std::weak_ptr<Component*> alive_;
};

}  // namespace engine
