#pragma once

#include <glm/vec3.hpp>

#include "data/animation_data.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"

// Moves an object by `move` from where it was laid out each time it is shown, over 2 × `animationData.time`
// with an overshoot of `animationData.value`; with `doesLoop` it keeps swinging between the two points.
class OnEnableTranslationBehaviour : public engine::Component {
public:
    AnimationData animationData;
    glm::vec3 move{0.0f};
    bool doesLoop = true;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // From where the object stands to the other end of its swing.
    engine::TweenHandle BuildMove();

    glm::vec3 initialPosition{0.0f};
    engine::TweenHandle constantTranslationTweener;
};
