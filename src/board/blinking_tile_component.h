#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "board/tile_component.h"
#include "engine/routines/routine.h"
#include "rules/animation_data.h"

namespace engine {
class GameObject;
}

// A tile that switches between two kinds on a fixed rhythm (floor and hazard, say), flipping its body
// over at each switch so that the player sees which kind is up. It keeps its kind and face from one
// showing of its stage to the next; each showing restarts its rhythm.
class BlinkingTileComponent : public TileComponent {
public:
    // The tile starts as types[0].
    std::array<TileType, 2> types{TileType::Regular, TileType::Hazard};
    // Before the first switch.
    float delay = 0.0f;
    // Between switches; 0 or less never switches.
    float time = 2.0f;
    // The part that flips.
    engine::GameObject* body = nullptr;
    // Height of the body above the tile for its two faces: upright, then upside down.
    std::array<float, 2> yPositions{0.831f, 0.68f};
    // The flip: Config::animationData, set at creation.
    AnimationData animationData;
    glm::vec3 initialPosition{0.0f};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine BlinkRoutine();
    void FlipBody();
};
