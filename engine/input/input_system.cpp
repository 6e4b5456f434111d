#include "engine/input/input_system.h"

#include "engine/camera/camera.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface_draw_list.h"

namespace engine {
namespace {

std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

template <typename Handler>
bool HasEnabledHandler(const GameObject& object) {
    for (const auto& component : object.Components())
        if (component->IsEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr) return true;
    return false;
}

// The object itself or its nearest parent with an enabled handler of this kind.
template <typename Handler>
GameObject* FindHandlerObject(GameObject* object) {
    for (; object != nullptr; object = object->Parent())
        if (object->ActiveInHierarchy() && HasEnabledHandler<Handler>(*object)) return object;
    return nullptr;
}

// Calls every enabled handler of the object; the object may have been switched off since the press.
template <typename Handler, typename Call>
void Send(GameObject* object, Call call) {
    if (object == nullptr) return;
    for (std::size_t i = 0; i < object->Components().size(); ++i) {
        Component* component = object->Components()[i].get();
        if (!component->IsEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component)) call(*handler);
    }
}

}  // namespace

InputSystem::InputSystem(Scene& scene) : scene_(scene) { scene_.AddSystem(FramePhase::Input, *this); }

InputSystem::~InputSystem() { scene_.RemoveSystem(*this); }

void InputSystem::PressPointer(const glm::vec2& screenPosition) {
    queue_.push_back({EventKind::Press, screenPosition});
}
void InputSystem::MovePointer(const glm::vec2& screenPosition) {
    queue_.push_back({EventKind::Move, screenPosition});
}
void InputSystem::ReleasePointer(const glm::vec2& screenPosition) {
    queue_.push_back({EventKind::Release, screenPosition});
}
void InputSystem::PressKey(Key key) { queue_.push_back({EventKind::KeyDown, {}, key}); }
void InputSystem::ReleaseKey(Key key) { queue_.push_back({EventKind::KeyUp, {}, key}); }

bool InputSystem::GetKeyDown(Key key) const { return key != Key::Count && wentDown_[Index(key)]; }
bool InputSystem::GetKey(Key key) const { return key != Key::Count && held_[Index(key)]; }

void InputSystem::SetDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

GameObject* InputSystem::Raycast(const glm::vec2& screenPosition) const {
    if (GameObject* element = RaycastInterface(scene_, screenPosition)) return element;
    const Camera* camera = FindMainCamera(scene_);
    if (camera == nullptr) return nullptr;
    const auto hit =
        scene_.Service<Physics>().Raycast(camera->ScreenPointToRay(screenPosition),
                                          camera->farClipPlane - camera->nearClipPlane, camera->eventMask);
    return hit ? &hit->collider->GetGameObject() : nullptr;
}

void InputSystem::Step(Scene&) {
    wentDown_.fill(false);
    // Handlers may hand in more input; that waits for the next frame.
    std::deque<QueuedEvent> events;
    events.swap(queue_);
    for (const QueuedEvent& event : events) {
        switch (event.kind) {
            case EventKind::Press:
                HandlePress(event.position);
                break;
            case EventKind::Move:
                HandleMove(event.position);
                break;
            case EventKind::Release:
                HandleRelease(event.position);
                break;
            case EventKind::KeyDown:
                if (event.key == Key::Count) break;
                if (!held_[Index(event.key)]) {
                    wentDown_[Index(event.key)] = true;
                    if (event.key == Key::Return) PressDefaultButton();
                }
                held_[Index(event.key)] = true;
                break;
            case EventKind::KeyUp:
                if (event.key != Key::Count) held_[Index(event.key)] = false;
                break;
        }
    }
}

void InputSystem::PressDefaultButton() {
    const std::vector<InterfaceDrawItem> items = CollectInterface(scene_);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->graphic == nullptr) continue;
        // The button that the graphic belongs to: on its object or a parent (a face inside a button).
        Button* button = nullptr;
        for (const GameObject* owner = &item->graphic->GetGameObject(); owner != nullptr && button == nullptr;
             owner = owner->Parent())
            button = owner->GetComponent<Button>();
        if (button == nullptr || !button->isDefault || !button->IsEnabled() || !button->Interactable())
            continue;
        const glm::vec2 centre = (item->corners[0] + item->corners[2]) * 0.5f;
        for (const GameObject* hit = RaycastInterface(scene_, centre); hit != nullptr; hit = hit->Parent()) {
            if (hit == &button->GetGameObject()) {
                button->Click();
                return;
            }
        }
    }
}

void InputSystem::HandlePress(const glm::vec2& position) {
    // A press while one is held means the release was lost: the old press ends where it last was.
    if (pressed_) HandleRelease(pointer_.position);
    pressed_ = true;
    pointer_ = PointerEventData{};
    pointer_.position = position;
    pointer_.pressPosition = position;
    pointer_.pressedObject = Raycast(position);
    clickTarget_ = FindHandlerObject<PointerClickHandler>(pointer_.pressedObject);
    dragTarget_ = FindHandlerObject<DragHandler>(pointer_.pressedObject);
    Send<PointerDownHandler>(FindHandlerObject<PointerDownHandler>(pointer_.pressedObject),
                             [&](PointerDownHandler& handler) { handler.OnPointerDown(pointer_); });
}

void InputSystem::HandleMove(const glm::vec2& position) {
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    if (!pressed_ || pointer_.delta == glm::vec2(0.0f) || dragTarget_ == nullptr) return;
    if (!pointer_.dragging) {
        const glm::vec2 moved = position - pointer_.pressPosition;
        const float threshold = static_cast<float>(dragThreshold_);
        if (glm::dot(moved, moved) < threshold * threshold) return;
        pointer_.dragging = true;
        Send<BeginDragHandler>(dragTarget_,
                               [&](BeginDragHandler& handler) { handler.OnBeginDrag(pointer_); });
    }
    Send<DragHandler>(dragTarget_, [&](DragHandler& handler) { handler.OnDrag(pointer_); });
}

void InputSystem::HandleRelease(const glm::vec2& position) {
    if (!pressed_) return;
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    pressed_ = false;
    if (pointer_.dragging) {
        Send<EndDragHandler>(dragTarget_, [&](EndDragHandler& handler) { handler.OnEndDrag(pointer_); });
    } else if (clickTarget_ != nullptr &&
               FindHandlerObject<PointerClickHandler>(Raycast(position)) == clickTarget_) {
        Send<PointerClickHandler>(clickTarget_,
                                  [&](PointerClickHandler& handler) { handler.OnPointerClick(pointer_); });
    }
    pointer_.dragging = false;
    clickTarget_ = nullptr;
    dragTarget_ = nullptr;
}

}  // namespace engine
