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

}  // namespace

void Scene::SnapshotEnabled(std::vector<Component*>& snapshot) const {
    snapshot.clear();
    for (const auto& root : roots_) CollectEnabled(*root, snapshot);
}

bool Scene::IsCallable(const Component& component) const {
    // Components that became inactive since the snapshot are skipped; ones added or activated during
    // this frame wait for the next. Nothing is destroyed during a frame, so the pointers stay valid.
    return component.enabled_ && !(inFrame_ && component.enabledFrame_ == clock_.frameCount);
}

void Scene::CallHook(void (Component::*hook)()) {
    // Every pass of every frame takes a snapshot: the buffer is kept so that a frame allocates nothing.
    // A hook that starts a pass of its own finds it taken and uses one of its own.
    std::vector<Component*> snapshot = std::move(snapshotBuffer_);
    SnapshotEnabled(snapshot);
    for (Component* component : snapshot)
        if (IsCallable(*component)) (component->*hook)();
    snapshotBuffer_ = std::move(snapshot);
}

void Scene::RunSystems(FramePhase phase) {
    const auto snapshot = systems_[static_cast<std::size_t>(phase)];
    for (FrameSystem* system : snapshot) system->Step(*this);
}

void Scene::FixedStep() {
    const float frameDelta = clock_.deltaTime;
    clock_.deltaTime = clock_.fixedDeltaTime;
    CallHook(&Component::FixedUpdate);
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

    // 3. Physics steps at the fixed step, as many as the time since the last one covers; each calls the
    //    physics-step hooks, then lets the trigger system report the contacts that began.
    clock_.fixedAccumulator += clock_.deltaTime;
    while (clock_.fixedAccumulator + 1e-6f >= clock_.fixedDeltaTime) {
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        FixedStep();
    }

    // 4. Every-frame hooks: the game states, machines and controllers make their moves.
    CallHook(&Component::Update);

    // 5. Timed routines resume after the hooks, so a wait ends in the frame its time is reached.
    routines_.Step();

    // 6. Tweens move transforms after the game logic asked for them, before anything reads positions late.
    RunSystems(FramePhase::Tweens);

    // 7. After-frame hooks: followers (the camera) see where everything ended up this frame.
    CallHook(&Component::LateUpdate);

    // 8. Drawing last, so the picture shows the finished frame.
    RunSystems(FramePhase::Draw);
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
    for (auto& phase : systems_) std::erase(phase, &system);
}

}  // namespace engine
