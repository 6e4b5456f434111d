#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

// A node of the scene tree: a name, a layer, an active flag, a transform, children and components.
// An object is shown (called every frame, drawn) when it and all its parents are active.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs OnEnable/OnDisable (and Awake the first time) on every component whose object changes
    // activeInHierarchy, this object first, then its children in order.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return scene_; }

    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    GameObject* FindChild(std::string_view name) const;
    // Makes a new child at the local origin, active unless its parent builds it otherwise.
    GameObject& CreateChild(std::string name);
    // Moves this object under `parent` (none: to the scene root); keeps its world position by default.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }

    // This object first, then its descendants depth first; inactive ones included.
    template <typename T>
    T* GetComponentInChildren() const {
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : children_)
            if (T* found = child->GetComponentInChildren<T>()) return found;
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
        for (const auto& child : children_) child->GetComponentsInChildren(out);
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> out;
        GetComponentsInChildren(out);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActivation();

    Scene& scene_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
