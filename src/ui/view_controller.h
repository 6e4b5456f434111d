#pragma once

#include "ui/base_behaviour.h"
#include "ui/footer_controller.h"
#include "ui/loader_controller.h"
#include "ui/notification_panel_controller.h"
#include "ui/transition_panel_controller.h"
#include "ui/view_reference.h"

class TitleScreenController;
class LevelScreenController;
class MainMenuScreenController;
class LevelCompleteScreenController;
class GameOverScreenController;
class SettingsPanelController;

// Knows every screen and panel of the interface: the game controller sets them all up through it and gathers
// them for the game states (Screens).
class ViewController : public BaseBehaviour {
public:
    ViewReference<TitleScreenController> titleScreenController;
    ViewReference<LevelScreenController> levelScreenController;
    ViewReference<MainMenuScreenController> mainMenuScreenController;
    ViewReference<LevelCompleteScreenController> levelCompleteScreenController;
    ViewReference<GameOverScreenController> gameOverScreenController;
    // The general one.
    NotificationPanelController* notificationPanelController = nullptr;
    FooterController* footerController = nullptr;
    LoaderController* loaderController = nullptr;
    TransitionPanelController* transitionPanelController = nullptr;
    ViewReference<SettingsPanelController> settingsPanelController;
    // The one that offers to rate the game.
    NotificationPanelController* rateUsPanelController = nullptr;

    // Sets up every screen and panel, each ending hidden: the title, level, main-menu, level-complete and
    // game-over screens, the settings panel, the notification panel, the footer, the loader, the transition
    // panel and the rate-us panel, in that order. The view controller's own object stays as it is. A screen
    // missing from the scene is logged by its field's name.
    void Init() override;
    // Hides the screens and the settings panel; open notifications, the footer, the loader and the
    // transition panel stay as they are.
    void HideAllScreens();
};
