#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/tween/tween_handle.h"
#include "ui/panel_behaviour.h"

// A panel that grows from `onHideScale` to its own size when shown and shrinks back when hidden. Hiding
// only shrinks it: the object stays active until its owner switches it off.
class PanelScaleBehaviour : public PanelBehaviour {
public:
    glm::vec3 onHideScale{0.0f};

    // Also remembers the panel's own size.
    void Init() override;
    void Hide() override;
    // Shrinks to `onHideScale`, then calls `onHide` if given.
    void Hide(std::function<void()> onHide) override;

protected:
    void OnEnable() override;
    // A panel switched off grows back to its own size, ready for the next time it is shown.
    void OnDisable() override;

private:
    void ScaleIn();

    glm::vec3 initialScale{1.0f};
    // The running grow.
    engine::TweenHandle tweener;
};
