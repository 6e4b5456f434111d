#include "flow/game_states/no_connection_state.h"

#include "engine/app/application.h"
#include "flow/game_controller.h"
#include "flow/game_states/init_state.h"
#include "ui/notification.h"

namespace GameStates {

void NoConnectionState::Enter() {
    BaseState::Enter();
    // Literal texts: without a login the localization is not set up yet.
    Notification noConnection(NotificationType::YesOrNo, "No Connection", "You need internet to play",
                              ButtonData("Try again", [this] { gameController->To<InitState>(); }),
                              ButtonData("", [] { engine::Application::Quit(); }));
    // Closing ends the game: only the close button does, never a tap beside the card.
    noConnection.backgroundCloses = false;
    notificationPanelController->Show(noConnection);
}

void NoConnectionState::Exit() { RemoveListeners(); }

}  // namespace GameStates
