#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/game_object.h"

namespace engine {

class Scene;

// The stages of a frame that engine services plug into; see Scene::AdvanceFrame for where each runs.
// Drawing is no phase: the main loop draws the finished frame after AdvanceFrame returns.
enum class FramePhase { Input, Replies, Physics, Tweens, Count };

// An engine service stepped by the frame loop (pointer input, replies, triggers, tweens).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(Scene& scene) = 0;
};

// An engine service that lives as long as its scene (tweens, triggers, pointer input). It is made on first
// use from the scene, and plugs itself into the frame phases it needs in its constructor.
class SceneService {
public:
    virtual ~SceneService() = default;
};

// An object tree to create on demand: `build` fills the new root (components, children) while it is
// still inactive, so no hook sees a half-built tree; then the root is activated unless `active` is false.
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
    bool active = true;
};

// The loaded scene: owns its root objects (which own their children and components), the clock and the
// routines. Nothing is destroyed while the game runs; hidden objects are simply inactive.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The loaded scene: the one made current last (a new scene makes itself current if none is).
    static Scene* Current();
    void MakeCurrent();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    GameObject* FindObject(std::string_view name) const;

    // The first component of type T, in hierarchy order, whose object is active in the hierarchy.
    template <typename T>
    T* FindFirstActive() const {
        T* found = nullptr;
        WalkActive([&](GameObject& object) {
            if (!found) found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    // The enabled components of type T (or a type derived from it) in hierarchy order, for what reads them
    // after every frame from outside it (the renderer): kept, and taken again from the tree only after it
    // has changed, as the hook lists are. The list is good until the tree next changes.
    template <typename T>
    const std::vector<const T*>& EnabledComponents() const {
        auto& slot = keptLists_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<KeptList<T>>();
        auto& list = static_cast<KeptList<T>&>(*slot);
        if (list.generation != treeGeneration_) {
            list.generation = treeGeneration_;
            list.components.clear();
            SnapshotEnabled(keptBuffer_);
            for (const Component* component : keptBuffer_)
                if (const auto* typed = dynamic_cast<const T*>(component)) list.components.push_back(typed);
        }
        return list.components;
    }

    // Runs one frame of `deltaTime` seconds. The order of a frame is written out in this one function.
    void AdvanceFrame(float deltaTime);
    // Tells every active component that the application was paused or resumed.
    void SetApplicationPaused(bool paused);
    // Calls the trigger-contact hook of every enabled component of `object`.
    static void SendTriggerEnter(GameObject& object, Collider& other);

    void AddSystem(FramePhase phase, FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // The scene's one service of type T, made on first use by `T(Scene&)`.
    template <typename T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }

    FrameClock& Clock() { return clock_; }
    const FrameClock& Clock() const { return clock_; }
    RoutineScheduler& Routines() { return routines_; }
    bool InFrame() const { return inFrame_; }

private:
    friend class Component;
    friend class GameObject;

    // The components a frame hook pass calls, in hierarchy order: the enabled ones that do not leave the
    // hook empty. Kept from frame to frame and taken again from the tree only after it has changed.
    struct HookList {
        std::vector<Component*> components;
        std::uint64_t generation = 0;
        bool walking = false;
    };

    struct KeptListBase {
        virtual ~KeptListBase() = default;
        std::uint64_t generation = 0;
    };
    template <typename T>
    struct KeptList : KeptListBase {
        std::vector<const T*> components;
    };

    // Every change that can alter what a hook pass walks (an object made or moved, an active flag set, a
    // component added, enabled or disabled, a hook found empty) calls this, so the lists are taken again.
    void NoteTreeChanged() { ++treeGeneration_; }
    // Visits active objects in hierarchy order; the visitor returns false to stop.
    void WalkActive(const std::function<bool(GameObject&)>& visit) const;
    // The enabled components at this moment, in hierarchy order.
    void SnapshotEnabled(std::vector<Component*>& snapshot) const;
    // Takes again, in one walk of the tree, every hook list that is out of date and not being walked.
    void RefreshHookLists();
    bool IsCallable(const Component& component) const;
    void CallHook(FrameHook hook);
    void RunSystems(FramePhase phase);
    void FixedStep();
    // The phase whose systems are being stepped, if any: a system removed meanwhile is blanked, not
    // erased, so the pass walks its list in place; the blanks go when the pass ends.
    std::optional<FramePhase> steppingPhase_;

    FrameClock clock_;
    bool inFrame_ = false;
    std::array<std::vector<FrameSystem*>, static_cast<std::size_t>(FramePhase::Count)> systems_;
    // Declared before the routines so that the routines, which may point into objects, end first.
    std::vector<std::unique_ptr<GameObject>> roots_;
    RoutineScheduler routines_{clock_};
    std::array<HookList, static_cast<std::size_t>(FrameHook::Count)> hookLists_;
    std::vector<Component*> enabledBuffer_;
    // EnabledComponents' lists by type; reading them is no change to the scene.
    mutable std::unordered_map<std::type_index, std::unique_ptr<KeptListBase>> keptLists_;
    mutable std::vector<Component*> keptBuffer_;
    // Starts ahead of the lists' generation, so the first pass takes them from the tree.
    std::uint64_t treeGeneration_ = 1;
    // Last, so services (which may hold callbacks into objects) end before routines and objects.
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
};

}  // namespace engine
