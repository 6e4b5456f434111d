#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "data/animation_data.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween_handle.h"
#include "ui/base_behaviour.h"

// Makes an object swell by `animationData.value` and shrink back at random moments while it is shown, one
// step after a pause drawn evenly from `delayRange` seconds.
class PunchScaleBehaviour : public BaseBehaviour {
public:
    AnimationData animationData;
    std::array<float, 2> delayRange{1.0f, 2.0f};

protected:
    void OnEnable() override;
    // Holds the object where it stands; shown again, it shrinks back from there first.
    void OnDisable() override;

private:
    engine::Routine PunchScale();

    engine::TweenHandle tweener;
    engine::RoutineHandle punchScaleRoutine;
    // Zero until the own size is known.
    glm::vec3 initialScale{0.0f};
};
