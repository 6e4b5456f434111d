#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "data/animation_data.h"
#include "engine/ui/rect_transform.h"
#include "ui/base_behaviour.h"

// A panel that animates in when it becomes active and out when it is hidden; the subclasses say how.
class PanelBehaviour : public BaseBehaviour {
public:
    AnimationData animationData;

    using BaseBehaviour::Hide;
    using BaseBehaviour::Show;

    // Takes the panel's screen rectangle and remembers where it stands. Unlike the base Init it leaves the
    // object shown or hidden as it was.
    void Init() override;
    // Shows the panel with an in-animation of `timeout` seconds; later animations keep that duration.
    void Show(float timeout);
    // Hides the panel at once, then calls `onHide` if given.
    virtual void Hide(std::function<void()> onHide);

protected:
    bool IsInitialised() const { return initialised; }

    // None when the panel's object has no screen rectangle (a panel of the board).
    engine::RectTransform* rectTransform = nullptr;
    glm::vec2 initialPosition{0.0f};

private:
    bool initialised = false;
};
