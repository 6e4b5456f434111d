#pragma once

#include <vector>

#include "ui/base_behaviour.h"
#include "ui/panel_behaviour.h"

// Covers the screen while the level behind it changes: one panel (entry 0: the door) comes in over half
// the request's time and goes out again just after that half, once the new level is in place. It stays
// shown until the transition is over and its owner hides it.
class TransitionPanelController : public BaseBehaviour {
public:
    // By transition kind.
    std::vector<PanelBehaviour*> panels;

    using BaseBehaviour::Show;
    // Plays the panel of the request's `transitionID` over the request's `timeout` seconds. Takes the game's
    // transition request, or any record with those two fields.
    template <typename TransitionRequest>
    requires requires(const TransitionRequest& request) {
        static_cast<int>(request.transitionID);
        static_cast<float>(request.timeout);
    }
    void Show(const TransitionRequest& transitionGameState) {
        Play(static_cast<int>(transitionGameState.transitionID),
             static_cast<float>(transitionGameState.timeout));
    }

private:
    void Play(int requestedTransition, float timeout);

    // The kind being played.
    int transitionID = 0;
};
