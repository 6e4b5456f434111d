#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "board/tile_component.h"
#include "engine/tween/tween_handle.h"

// A platform that makes one move, from where it was laid out to its place, when the play asks for it
// because the selected zero is about to need it.
class PortableTileComponent : public TileComponent {
public:
    // From the laid-out position to the platform's place.
    glm::vec3 move{0.0f};
    // The move has been made; without a completion callback, it has been started.
    bool hasMoved = false;
    // A move has been asked for and has not finished.
    bool isMoving = false;
    glm::vec3 initialPosition{0.0f};

    glm::vec3 TargetPosition() const { return initialPosition + move; }
    // Slides across at the platform's own height, then settles to its place. Asked again once it has
    // moved, it does nothing more. With `onComplete`, `hasMoved` turns true only when the move has ended,
    // just before the callback: an arrow that waits for the platform pushes only then.
    void Move(std::function<void()> onComplete);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle sequence;
};
