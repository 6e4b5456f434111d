#pragma once

#include <glm/vec3.hpp>

#include "board/tile_component.h"
#include "data/animation_data.h"
#include "engine/tween/tween_handle.h"

// A tile that shuttles between where it was laid out and a second position. In Transport mode it carries
// a zero that comes to rest on it to the other end (the zero starts the ride); in Constant mode it travels
// back and forth by itself for as long as it is shown.
class TranslatingTileComponent : public TileComponent {
public:
    // Constant mode: a leg lasts time * 2 s with `ease`, `value` being the overshoot. A ride uses `ease`.
    AnimationData animationData;
    // From the laid-out position to the other end.
    glm::vec3 move{0.0f};
    // The tile has carried the zero during the zero's present rest; kept by the zero's rest state.
    bool hasMoved = false;
    TranslationMode mode = TranslationMode::Transport;
    glm::vec3 initialPosition{0.0f};

    // The other end: the laid-out position + move, or the laid-out position when the tile stands exactly
    // at the far end.
    glm::vec3 TargetPosition() const;
    // The ride, at the pace of a carried zero (0.32 s per unit), so that tile and zero arrive together.
    void Move();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveConstant();

    engine::TweenHandle tweener;
};
