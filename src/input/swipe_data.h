#pragma once

#include <string>

#include <glm/glm.hpp>

#include "rules/direction.h"

// A drag across a touch panel: how far the pointer is from where the press began.
class SwipeData {
public:
    explicit SwipeData(const glm::vec2& value);
    SwipeData(std::string id, const glm::vec2& value);

    std::string id;   // The panel that was dragged; empty when built without one.
    glm::vec2 value;  // Screen pixels, x to the right, y upward.
    float magnitude;  // The length of `value`.

    // The drag read as a board direction. The board's axes look diagonal on screen, so each screen quadrant
    // is one direction: up-left is Up, up-right is Right, down-right is Down, down-left is Left. A drag
    // exactly along a screen axis is None.
    Direction WorldDirection() const;
};

// The unit screen direction of a swipe in a board direction, the middle of its quadrant (Up is up-left).
glm::vec2 ScreenDirectionOf(Direction direction);
