#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/tween/tween_handle.h"
#include "rules/animation_data.h"
#include "ui/base_behaviour.h"

// A small icon over a zero (selectable, selected): it pops in from nothing each time it becomes active and
// shrinks away on Hide before it switches off.
class ZeroStateIcon : public BaseBehaviour {
public:
    // Time, ease and overshoot of the pop-in and of the shrink.
    AnimationData animationData{0.0f, 0.25f, Ease::OutBack, 1.70158f, 0.0f};

    // Takes the icon's full size from its present scale; its activity is left alone.
    void Init() override;
    // Activates the icon, which pops it in; an icon already shown stays as it is.
    void Show() override;
    void Hide() override { Hide(nullptr); }
    // Shrinks the icon from wherever its animation stands, switches it off, then calls `onHide`.
    void Hide(std::function<void()> onHide);

protected:
    void OnEnable() override;

private:
    void InitOnce();

    // Zero until taken.
    glm::vec3 initialScale{0.0f};
    engine::TweenHandle tweener;
};
