#pragma once

#include <glm/vec3.hpp>

#include "engine/tween/tween_handle.h"
#include "rules/animation_data.h"
#include "ui/base_behaviour.h"

// The valid-move marker over a tile: it pops in from nothing when it becomes active, breathes gently
// while shown, and shrinks away before it switches off.
class ValidMoveIcon : public BaseBehaviour {
public:
    // The pop-in: its time, ease and overshoot.
    AnimationData showAnimationData{0.0f, 0.22f, Ease::OutBack, 1.70158f, 0.0f};
    // The shrink on Hide.
    AnimationData hideAnimationData{0.0f, 0.14f, Ease::InBack, 1.70158f, 0.0f};
    // value: how much the marker swells while it breathes; time: one swell.
    AnimationData pulseAnimationData{0.1f, 0.6f, Ease::InOutSine, 0.0f, 0.0f};

    // Activates the marker, which pops it in; a marker already shown stays as it is.
    void Show() override;
    // Shrinks the marker from wherever its animation stands, then switches it off.
    void Hide() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CaptureInitialScale();
    void Pulse();

    // Its laid-out scale, taken the first time it is needed; zero until then.
    glm::vec3 initialScale{0.0f};
    engine::TweenHandle tweener;
};
