#include "flow/panel_flows/quit_question.h"

#include "engine/app/application.h"
#include "ui/localization.h"
#include "ui/notification.h"
#include "ui/notification_panel_controller.h"

namespace GameStates {

void AskToQuit(NotificationPanelController& notificationPanel) {
    if (notificationPanel.IsActive()) {
        notificationPanel.Hide();
        return;
    }
    notificationPanel.Show(Notification(
        NotificationType::Yes, localization::Localize("Notification.Quit.Title"),
        localization::Localize("Notification.Quit.Content"),
        ButtonData(localization::Localize("Notification.Quit.Button"), [] { engine::Application::Quit(); })));
}

}  // namespace GameStates
