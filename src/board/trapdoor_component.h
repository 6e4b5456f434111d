#pragma once

#include <glm/vec3.hpp>

#include "board/tile_component.h"
#include "data/animation_data.h"
#include "engine/routines/routine.h"

namespace engine {
class GameObject;
}

// A tile that can be crossed once: when the selected zero has stood on it and left, its door swings
// open, and its used flag makes later slides stop before it. It closes again when its stage is shown.
class TrapdoorComponent : public TileComponent {
public:
    // The door leaf.
    engine::GameObject* body = nullptr;
    // value: the opening angle in degrees about x; time and ease of the opening.
    AnimationData animationData;
    // The opening routine is under way.
    bool isHiding = false;
    glm::vec3 initialBodyRotation{0.0f};

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine OpeningRoutine();
};
