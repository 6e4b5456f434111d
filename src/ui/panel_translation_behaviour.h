#pragma once

#include <functional>

#include "engine/tween/tween_handle.h"
#include "rules/direction.h"
#include "ui/panel_behaviour.h"

// A panel that slides in from `direction` when shown, from `animationData.value` canvas units away, and
// slides out when hidden: on to the far side, or back where it came from when `isMirrored`. It is switched
// off once it is out. With `direction` None it does not move, and hiding it does nothing.
class PanelTranslationBehaviour : public PanelBehaviour {
public:
    Direction direction = Direction::None;
    bool isMirrored = false;

    void Hide() override;
    // Slides out, then calls `onHide` if given, then switches the panel off.
    void Hide(std::function<void()> onHide) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The anchored-position coordinate that the direction moves (x or y), and which way is positive.
    float& Coordinate(glm::vec2& position) const;
    float Sign() const;
    engine::TweenHandle TweenCoordinate(float target);

    engine::TweenHandle inTweener;
    engine::TweenHandle outTweener;
};
