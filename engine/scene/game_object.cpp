#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, the way they were built.
    children_.clear();
    components_.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_)
        if (!object->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_.NoteTreeChanged();
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    // Hooks may change activation again; every step asks afresh, so enable and disable always pair up.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (ActiveInHierarchy() && !component.enabled_) {
            if (!component.awake_) {
                component.awake_ = true;
                component.Awake();
            }
            if (ActiveInHierarchy() && !component.enabled_) {
                component.enabled_ = true;
                component.enabledFrame_ = scene_.Clock().frameCount;
                scene_.NoteTreeChanged();
                component.OnEnable();
            }
        } else if (!ActiveInHierarchy() && component.enabled_) {
            component.enabled_ = false;
            scene_.NoteTreeChanged();
            scene_.Routines().StopAll(component);
            component.OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivation();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_.NoteTreeChanged();
    if (ActiveInHierarchy()) {
        attached.awake_ = true;
        attached.Awake();
        if (ActiveInHierarchy() && !attached.enabled_) {
            attached.enabled_ = true;
            attached.enabledFrame_ = scene_.Clock().frameCount;
            scene_.NoteTreeChanged();
            attached.OnEnable();
        }
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(scene_, std::move(name));
    child->parent_ = this;
    GameObject& created = *child;
    children_.push_back(std::move(child));
    scene_.NoteTreeChanged();
    return created;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    for (const GameObject* p = parent; p != nullptr; p = p->parent_)
        if (p == this) return;  // An object cannot become its own descendant.

    const glm::vec3 worldPosition = transform_.Position();
    const glm::quat worldRotation = transform_.Rotation();
    const bool wasActive = ActiveInHierarchy();

    auto& from = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& o) { return o.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    (parent ? parent->children_ : scene_.roots_).push_back(std::move(self));
    scene_.NoteTreeChanged();

    if (keepWorldPosition) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
    }
    if (wasActive != ActiveInHierarchy()) RefreshActivation();
}

}  // namespace engine
