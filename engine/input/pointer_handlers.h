#pragma once

#include <glm/glm.hpp>

namespace engine {

class GameObject;

// What a pointer notification carries. Positions are screen pixels (origin bottom-left, y upward).
struct PointerEventData {
    glm::vec2 position{0.0f};             // Where the pointer is now.
    glm::vec2 delta{0.0f};                // How far it moved since the last notification of this press.
    glm::vec2 pressPosition{0.0f};        // Where the press began.
    bool dragging = false;                // The press has become a drag.
    GameObject* pressedObject = nullptr;  // The object the press hit (an element or a collider's object).
};

// Interfaces a component implements to hear the pointer. The input system looks for them on the object the
// pointer hits, then on its parents, and calls every enabled component of the first object that has one.

// A press and release on the same object, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// The moment a press goes down on the object (a scroll view stops gliding).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// The press has moved farther than the drag threshold: it is a drag from now on.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

// Each movement of a drag, the first one included.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

// The release that ends a drag.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
