#include "ui/view_controller.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/log.h"

void ViewController::Init() {
    const std::initializer_list<std::pair<const char*, BaseBehaviour*>> views = {
        {"titleScreenController", titleScreenController.Behaviour()},
        {"levelScreenController", levelScreenController.Behaviour()},
        {"mainMenuScreenController", mainMenuScreenController.Behaviour()},
        {"levelCompleteScreenController", levelCompleteScreenController.Behaviour()},
        {"gameOverScreenController", gameOverScreenController.Behaviour()},
        {"settingsPanelController", settingsPanelController.Behaviour()},
        {"notificationPanelController", notificationPanelController},
        {"footerController", footerController},
        {"loaderController", loaderController},
        {"transitionPanelController", transitionPanelController},
        {"rateUsPanelController", rateUsPanelController},
    };
    for (const auto& [field, view] : views) {
        if (view)
            view->Init();
        else
            engine::Log::Error(std::string("The view controller has no ") + field + " in the scene.");
    }
}

void ViewController::HideAllScreens() {
    for (BaseBehaviour* screen :
         {titleScreenController.Behaviour(), levelScreenController.Behaviour(),
          mainMenuScreenController.Behaviour(), levelCompleteScreenController.Behaviour(),
          gameOverScreenController.Behaviour(), settingsPanelController.Behaviour()})
        if (screen) screen->Hide();
}
