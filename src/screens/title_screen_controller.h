#pragma once

#include "engine/events/signal.h"
#include "ui/base_behaviour.h"

class ButtonAnimationController;

// The first screen, over the title stage while the game logs in. Its play button stays hidden until the
// title state has started, and only reports; the title state starts the level.
class TitleScreenController : public BaseBehaviour {
public:
    engine::EventSink<>& PlayClicked() { return playClicked_; }

    ButtonAnimationController* playButton = nullptr;

    // Ends hidden, with the play button wired.
    void Init() override;
    // Shows the screen with the play button hidden, whatever it was before.
    void Show() override;
    void SetPlayButtonActive(bool isActive);

private:
    engine::Signal<> playClicked_;
};
