#pragma once

#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "data/animation_data.h"
#include "data/ease.h"
#include "engine/core/color.h"
#include "engine/scene/scene.h"

// How a zero looks and moves, with the values the game ships: an ice puck that drops onto its tile with a
// bounce, hops as it slides, bursts when it breaks and sinks with a little lift into an end point.
struct ZeroTuning {
    // The ice body: a round puck whose centre rests one unit above the tile's cell, which sets it on the
    // board's surface (0.83 above the cell).
    std::string bodyMesh = "Sphere";
    glm::vec3 bodyScale{0.72f, 0.34f, 0.72f};
    float bodyHeight = 1.0f;
    // The shade under a body off the board lies a hair over the board's surface (0.83 above the cell).
    float groundShadowHeight = 0.84f;
    std::array<std::string, 3> textures{"ZeroRegular", "ZeroRed", "ZeroCool"};

    // The hop of each slide: up by `value` units and back, with a few decaying swings.
    AnimationData jumpAnimationData{0.3f, 0.32f, Ease::OutQuad, 0.0f, 0.0f};
    // The drop from four units above the tile: `time` for the fall (the growth takes half), bouncing in.
    AnimationData spawnAnimationData{0.0f, 0.6f, Ease::OutBounce, 0.0f, 0.0f};
    // The sinking into an end point: a small lift first, then down below the board.
    AnimationData endPointAnimationData{0.0f, 0.5f, Ease::InBack, 1.70158f, 0.0f};
    // The break: a swell, then the body collapses to `value` and is gone.
    AnimationData disableAnimationData{0.0f, 0.35f, Ease::InBack, 2.5f, 0.0f};
    // The selection icons pop in and out.
    AnimationData iconAnimationData{0.0f, 0.25f, Ease::OutBack, 1.70158f, 0.0f};
    // On the tile round the zero's foot, wide enough to ring it whole: a mark a player sees at a glance
    // rather than a small ellipse over its head.
    float iconHeight = 0.85f;
    float iconSize = 1.4f;

    // What the player's finger can hit, and what hazards and collectables feel (on layer Zero).
    float touchRadius = 0.7f;
    float triggerRadius = 0.4f;

    engine::Color iceColor{0.80f, 0.93f, 1.0f, 1.0f};
    // The face's blink, after which the face rests again.
    float blinkLength = 0.15f;
};

// The zero's scene asset: a root with its controller, the body under a holder one unit up (the body's own
// local position rests at the origin), its face, touch panel, trigger collider, effects and icons.
engine::Prefab MakeZeroPrefab(const ZeroTuning& tuning = {});
