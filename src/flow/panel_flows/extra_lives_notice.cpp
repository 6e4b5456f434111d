#include "flow/panel_flows/extra_lives_notice.h"

#include "data/config.h"
#include "flow/screens.h"
#include "ui/loader_controller.h"
#include "ui/localization.h"
#include "ui/notification.h"
#include "ui/notification_panel_controller.h"

namespace GameStates {

void ShowExtraLivesNotice(const Screens& screens) {
    screens.loader->Hide();
    screens.notificationPanel->Show(Notification(
        localization::Localize("Notification.ExtraLives.Title"),
        localization::Localize("Notification.ExtraLives.Content", Config::livesPerRewardedVideo)));
}

}  // namespace GameStates
