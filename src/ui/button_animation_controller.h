#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "data/animation_data.h"
#include "engine/events/event.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "ui/base_behaviour.h"

// A button that punches its scale when pressed and acts only once the punch is over, `animationData.time`
// seconds after the press. Every press acts once, also a press made while an earlier punch still runs, as
// long as the button is still shown when its punch ends.
class ButtonAnimationController : public BaseBehaviour {
public:
    AnimationData animationData;

    using BaseBehaviour::Init;
    // Takes the button on this object and makes each of its clicks punch and then call `onClick`. Each call
    // listens once more; the game calls it once per button.
    void Init(std::function<void()> onClick);

private:
    void Punch();

    engine::Button* button = nullptr;
    std::function<void()> onClick;
    std::vector<engine::ScopedConnection> clickListeners;
    engine::TweenHandle punch;
    // The size the button rests at between punches.
    glm::vec3 restScale{1.0f};
};
