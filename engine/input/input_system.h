#pragma once

#include <array>
#include <deque>

#include <glm/glm.hpp>

#include "engine/input/pointer_handlers.h"
#include "engine/scene/scene.h"

namespace engine {

// Escape is also the device's back button. The arrows, Tab and Return come from a desktop keyboard.
enum class Key { Escape, Up, Down, Left, Right, Tab, Return, Count };

// The scene's pointer and keys. The front end (or a test, or the simulator) hands in what happened; it is
// handled in order at the start of the next frame, before any hook, so every hook of that frame sees it.
//
// A press goes to what is under the pointer: the topmost interface element that takes rays, else the
// nearest collider that the main camera's ray meets on a layer of the camera's event mask. The handlers
// are looked for on that object and then on its parents. Once the press has moved the drag threshold away
// from where it began, it is a drag: the drag handlers hear its begin, every movement, and its end at the
// release. A release without a drag, over the object that had the click handler at the press, is a click.
class InputSystem : public SceneService, public FrameSystem {
public:
    explicit InputSystem(Scene& scene);
    ~InputSystem() override;

    void PressPointer(const glm::vec2& screenPosition);
    void MovePointer(const glm::vec2& screenPosition);
    void ReleasePointer(const glm::vec2& screenPosition);
    // The device's back button arrives as Escape. Return also presses the main button of what shows
    // (the topmost default button that nothing covers).
    void PressKey(Key key);
    void ReleaseKey(Key key);

    // The key went down in this frame.
    bool GetKeyDown(Key key) const;
    // The key is held down.
    bool GetKey(Key key) const;

    // Pixels a press must move before it becomes a drag (10 unless set; never below 0).
    int DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(int pixels);

    bool IsPointerPressed() const { return pressed_; }
    glm::vec2 PointerPosition() const { return pointer_.position; }

    // The object a press at this point would go to: an interface element, else a collider's object.
    GameObject* Raycast(const glm::vec2& screenPosition) const;

    void Step(Scene& scene) override;

private:
    enum class EventKind { Press, Move, Release, KeyDown, KeyUp };
    struct QueuedEvent {
        EventKind kind;
        glm::vec2 position{0.0f};
        Key key = Key::Escape;
    };

    void HandlePress(const glm::vec2& position);
    void HandleMove(const glm::vec2& position);
    void HandleRelease(const glm::vec2& position);
    // Return: the topmost shown default button that nothing covers is clicked.
    void PressDefaultButton();

    Scene& scene_;
    std::deque<QueuedEvent> queue_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> wentDown_{};
    int dragThreshold_ = 10;

    bool pressed_ = false;
    PointerEventData pointer_;
    GameObject* clickTarget_ = nullptr;
    GameObject* dragTarget_ = nullptr;
};

}  // namespace engine
