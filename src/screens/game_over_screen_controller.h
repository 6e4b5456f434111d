#pragma once

#include "engine/events/signal.h"
#include "ui/data_binding_behaviour.h"

class ButtonAnimationController;
class LocalizedText;
struct Player;

// The screen of a lost level: what broke the zero, then home, or try again. The buttons only report; the
// game-over state decides.
class GameOverScreenController : public DataBindingBehaviour {
public:
    using DataBindingBehaviour::Show;
    engine::EventSink<>& HomeClicked() { return homeClicked_; }
    engine::EventSink<>& TryAgainClicked() { return tryAgainClicked_; }

    ButtonAnimationController* homeButton = nullptr;
    ButtonAnimationController* tryAgainButton = nullptr;
    LocalizedText* titleText = nullptr;
    LocalizedText* contentText = nullptr;

    // Ends hidden, with each button wired to its event.
    void Init() override;
    // Shows the screen, saying "Melted!" or, for a zero that met a hazard, that it broke; the first time
    // the game-over state is entered in a play.
    void Show(const Player& player, bool byHazard);

private:
    engine::Signal<> homeClicked_;
    engine::Signal<> tryAgainClicked_;
};
