#pragma once

#include "engine/events/event.h"
#include "ui/base_behaviour.h"

class ButtonAnimationController;

// The first screen, over the title stage while the game logs in. Its play button stays hidden until the
// title state has started, and only reports; the title state starts the level.
class TitleScreenController : public BaseBehaviour {
public:
    static inline engine::Event<TitleScreenController> PlayButtonClickEvent;

    ButtonAnimationController* playButton = nullptr;

    // Ends hidden, with the play button wired.
    void Init() override;
    // Shows the screen with the play button hidden, whatever it was before.
    void Show() override;
    void SetPlayButtonActive(bool isActive);
};
