#include "flow/panel_flows/notification_panels.h"

#include "flow/screens.h"
#include "ui/notification_panel_controller.h"

namespace GameStates {

void HideNotificationPanels(const Screens& screens) {
    for (NotificationPanelController* panel : {screens.notificationPanel, screens.rateUsPanel})
        if (panel != nullptr && panel->IsActive()) panel->Hide();
}

}  // namespace GameStates
