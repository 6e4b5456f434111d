#include "flow/panel_flows/no_cherries_panel.h"

#include "flow/game_controller.h"
#include "flow/game_states/main_menu_state.h"
#include "ui/localization.h"
#include "ui/notification.h"
#include "ui/notification_panel_controller.h"
#include "ui/view_controller.h"

namespace GameStates {

void ShowNoCherriesPanel(GameController& gameController, const LevelData& levelData) {
    const Screens& screens = gameController.GetScreens();
    screens.notificationPanel->Show(
        Notification(NotificationType::Yes, localization::Localize("Notification.NoCollectables.Title"),
                     localization::Localize("Notification.NoCollectables.Content", levelData.minCherries),
                     ButtonData("Ok!", [&gameController] {
                         gameController.GetScreens().view->HideAllScreens();
                         gameController.To<MainMenuState>();
                     })));
}

}  // namespace GameStates
