#pragma once

#include <vector>

#include "data/animation_data.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "rules/direction.h"

// Turns an object to the headings of `directions` in turn, one every `time` seconds while it is shown,
// going back and forth along the list: 0, 1, …, n − 1, n − 2, …, 0, 1, …
class OnEnableDirectionalRotationBehaviour : public engine::Component {
public:
    // Seconds between turns; 0 or less: no turning.
    float time = 0.0f;
    // The length and curve of each turn.
    AnimationData animationData;
    std::vector<Direction> directions;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Rotate();
    void StepIndex();

    int currentDirectionIndex = 0;
    int sign = 1;
    engine::RoutineHandle rotateRoutine;
};
