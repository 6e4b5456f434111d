#include "ui/transition_panel_controller.h"

#include <string>

#include "engine/core/log.h"

void TransitionPanelController::Play(int requestedTransition, float timeout) {
    for (PanelBehaviour* panel : panels)
        if (panel) panel->SetActive(false);
    Show();
    if (requestedTransition < 0 || requestedTransition >= static_cast<int>(panels.size()) ||
        !panels[static_cast<std::size_t>(requestedTransition)]) {
        engine::Log::Error("There is no transition panel for the transition " +
                           std::to_string(requestedTransition) + ".");
        return;
    }
    transitionID = requestedTransition;
    const float half = timeout * 0.5f;
    panels[static_cast<std::size_t>(transitionID)]->Show(half);
    // One frame more, so that the level swapped at half time is in place before the panel uncovers it.
    WithDelay([this] { panels[static_cast<std::size_t>(transitionID)]->Hide(); }, half + Time().deltaTime);
}
