#pragma once

#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "board/tile_component.h"
#include "data/animation_data.h"
#include "engine/routines/routine.h"

namespace engine {
class GameObject;
}

// A tile that switches between two kinds on a fixed rhythm (floor and hazard, say), flipping its body
// over at each switch so that the player sees which kind is up. Each showing of its stage is a new play of
// the same board: the tile is back on its first kind and face, and its rhythm starts over.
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
    // The body as laid out, first face up.
    glm::vec3 initialBodyPosition{0.0f};
    glm::quat initialBodyRotation{1.0f, 0.0f, 0.0f, 0.0f};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine BlinkRoutine();
    void FlipBody();
};
