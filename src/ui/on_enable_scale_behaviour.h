#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "data/animation_data.h"
#include "engine/tween/tween_handle.h"
#include "ui/base_behaviour.h"

// An icon that pops in from nothing to its own size each time it is shown, and shrinks to nothing and
// switches itself off when hidden.
class OnEnableScaleBehaviour : public BaseBehaviour {
public:
    AnimationData animationData;

    // Remembers the icon's own size. Unlike the base Init it leaves the object shown or hidden as it was.
    void Init() override;
    // Pops the icon in unless it is already shown.
    void Show() override;
    void Hide() override;
    // Shrinks from wherever the icon stands, switches it off, then calls `onHide` if given.
    void Hide(std::function<void()> onHide);

protected:
    void OnEnable() override;

private:
    // Zero until the own size is known.
    glm::vec3 initialScale{0.0f};
    engine::TweenHandle tweener;
};
