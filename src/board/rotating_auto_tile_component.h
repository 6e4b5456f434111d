#pragma once

#include <vector>

#include "board/tile_component.h"
#include "data/animation_data.h"
#include "engine/routines/routine.h"

// An arrow tile whose push direction goes back and forth through a list of directions at a fixed
// interval, turning its arrow each time. The push direction changes at the start of each turn.
class RotatingAutoTileComponent : public TileComponent {
public:
    // Seconds between turns; with 0 or less the arrow never turns.
    float time = 2.0f;
    // The turn of the arrow: its time and ease.
    AnimationData animationData;
    // In cycle order; at least two.
    std::vector<::Direction> directions;
    int currentDirectionIndex = 0;
    int sign = 1;

    // The rules read the list, not the tile's orientation: the turning arrow only shows it.
    ::Direction Direction() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine TurnRoutine();

    engine::RoutineHandle turnRoutine;
};
