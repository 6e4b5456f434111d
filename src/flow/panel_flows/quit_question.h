#pragma once

class NotificationPanelController;

namespace GameStates {

// The back key's last step: closes an open notification without its actions, or else asks whether to
// leave the game.
void AskToQuit(NotificationPanelController& notificationPanel);

}  // namespace GameStates
