#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {
namespace {
Scene* currentScene = nullptr;
}  // namespace

Scene::Scene() {
    if (currentScene == nullptr) currentScene = this;
}

Scene::~Scene() {
    if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::Current() { return currentScene; }
void Scene::MakeCurrent() { currentScene = this; }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    if (parent != nullptr) return parent->CreateChild(std::move(name));
    roots_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    NoteTreeChanged();
    return *roots_.back();
}

GameObject& Scene::Instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject& root = CreateObject(prefab.name, parent);
    root.activeSelf_ = false;
    if (prefab.build) prefab.build(root);
    if (prefab.active) root.SetActive(true);
    return root;
}

GameObject* Scene::FindObject(std::string_view name) const {
    for (const auto& root : roots_)
        if (root->Name() == name) return root.get();
    return nullptr;
}

void Scene::WalkActive(const std::function<bool(GameObject&)>& visit) const {
    std::vector<GameObject*> pending;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) pending.push_back(it->get());
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        if (!object->ActiveSelf()) continue;
        if (!visit(*object)) return;
        const auto& children = object->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->get());
    }
}

namespace {

// Hierarchy order, an inactive object's subtree left out, as WalkActive visits.
void CollectEnabled(const GameObject& object, std::vector<Component*>& snapshot) {
    if (!object.ActiveSelf()) return;
    for (const auto& component : object.Components())
        if (component->IsEnabled()) snapshot.push_back(component.get());
    for (const auto& child : object.Children()) CollectEnabled(*child, snapshot);
}

constexpr std::size_t kFrameHooks = static_cast<std::size_t>(FrameHook::Count);

}  // namespace

void Scene::SnapshotEnabled(std::vector<Component*>& snapshot) const {
    snapshot.clear();
    for (const auto& root : roots_) CollectEnabled(*root, snapshot);
}

void Scene::RefreshHookLists() {
    std::array<std::vector<Component*>*, kFrameHooks> stale{};
    bool any = false;
    for (std::size_t hook = 0; hook < kFrameHooks; ++hook) {
        HookList& list = hookLists_[hook];
        if (list.walking || list.generation == treeGeneration_) continue;
        list.components.clear();
        list.generation = treeGeneration_;
        stale[hook] = &list.components;
        any = true;
    }
    if (!any) return;
    // One walk of the tree in hierarchy order sorts each enabled component into the lists of the hooks it
    // does not leave empty; a list keeps its capacity, so a frame after a change allocates nothing.
    std::vector<Component*>& enabled = enabledBuffer_;
    SnapshotEnabled(enabled);
    for (Component* component : enabled)
        for (std::size_t hook = 0; hook < kFrameHooks; ++hook)
            if (stale[hook] != nullptr && !component->HasEmpty(static_cast<FrameHook>(hook)))
                stale[hook]->push_back(component);
}

bool Scene::IsCallable(const Component& component) const {
    // Components that became inactive since the list was taken are skipped; ones added or activated
    // during this frame wait for the next. Nothing is destroyed during a frame, so the pointers stay valid.
    return component.enabled_ && !(inFrame_ && component.enabledFrame_ == clock_.frameCount);
}

void Scene::CallHook(FrameHook hook) {
    static constexpr std::array<void (Component::*)(), kFrameHooks> kHooks = {
        &Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
    void (Component::*call)() = kHooks[static_cast<std::size_t>(hook)];
    HookList& list = hookLists_[static_cast<std::size_t>(hook)];
    if (list.walking) {
        // A hook started a pass of the same kind: it walks a list of its own, taken now.
        std::vector<Component*> own;
        SnapshotEnabled(own);
        for (Component* component : own)
            if (IsCallable(*component) && !component->HasEmpty(hook)) (component->*call)();
        return;
    }
    RefreshHookLists();
    // The list stays as it was taken while it is walked: changes made by the hooks take it again next pass.
    struct Walking {
        bool& flag;
        explicit Walking(bool& f) : flag(f) { flag = true; }
        ~Walking() { flag = false; }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;
    } walking(list.walking);
    for (Component* component : list.components)
        if (IsCallable(*component)) (component->*call)();
}

void Scene::RunSystems(FramePhase phase) {
    auto& systems = systems_[static_cast<std::size_t>(phase)];
    steppingPhase_ = phase;
    // By index: a system made during the pass (a service used for the first time) is appended and steps
    // in this pass too.
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (systems[i] != nullptr) systems[i]->Step(*this);
    steppingPhase_.reset();
    std::erase(systems, nullptr);
}

void Scene::FixedStep() {
    const float frameDelta = clock_.deltaTime;
    clock_.deltaTime = clock_.fixedDeltaTime;
    CallHook(FrameHook::FixedUpdate);
    RunSystems(FramePhase::Physics);
    clock_.deltaTime = frameDelta;
}

void Scene::AdvanceFrame(float deltaTime) {
    inFrame_ = true;
    // 1. The clock: this frame's time is known to everything that runs in it.
    clock_.deltaTime = std::clamp(deltaTime, 0.0f, clock_.maximumDeltaTime);
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;

    // 2. Input first, so every hook of the frame sees this frame's touches and keys.
    RunSystems(FramePhase::Input);

    // 3. Replies from the backend's threads, after the input: a tap and a reply that meet in one frame
    //    are always handled in this order, whichever service was made first.
    RunSystems(FramePhase::Replies);

    // 4. Physics steps at the fixed step, as many as the time since the last one covers; each calls the
    //    physics-step hooks, then lets the trigger system report the contacts that began.
    clock_.fixedAccumulator += clock_.deltaTime;
    while (clock_.fixedAccumulator + 1e-6f >= clock_.fixedDeltaTime) {
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        FixedStep();
    }

    // 5. Every-frame hooks: the game states, machines and controllers make their moves.
    CallHook(FrameHook::Update);

    // 6. Timed routines resume after the hooks, so a wait ends in the frame its time is reached.
    routines_.Step();

    // 7. Tweens move transforms after the game logic asked for them, before anything reads positions late.
    RunSystems(FramePhase::Tweens);

    // 8. After-frame hooks: followers (the camera) see where everything ended up this frame.
    CallHook(FrameHook::LateUpdate);
    inFrame_ = false;
}

void Scene::SetApplicationPaused(bool paused) {
    std::vector<Component*> snapshot;
    SnapshotEnabled(snapshot);
    for (Component* component : snapshot)
        if (component->enabled_) component->OnApplicationPause(paused);
}

void Scene::SendTriggerEnter(GameObject& object, Collider& other) {
    const std::size_t count = object.Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *object.Components()[i];
        if (component.enabled_) component.OnTriggerEnter(other);
    }
}

void Scene::AddSystem(FramePhase phase, FrameSystem& system) {
    systems_[static_cast<std::size_t>(phase)].push_back(&system);
}

void Scene::RemoveSystem(FrameSystem& system) {
    for (std::size_t phase = 0; phase < systems_.size(); ++phase) {
        auto& systems = systems_[phase];
        if (steppingPhase_ && static_cast<std::size_t>(*steppingPhase_) == phase)
            std::replace(systems.begin(), systems.end(), &system, static_cast<FrameSystem*>(nullptr));
        else
            std::erase(systems, &system);
    }
}

}  // namespace engine
