#pragma once

class FooterController;
class GameOverScreenController;
class LevelCompleteScreenController;
class LevelScreenController;
class LoaderController;
class MainMenuScreenController;
class NotificationPanelController;
class SettingsPanelController;
class TitleScreenController;
class TouchPanelController;
class TransitionPanelController;
class ViewController;

// Every screen and panel the game states show or listen to, gathered once by the game controller from the
// scene's references. A state reaches through it only what it uses.
struct Screens {
    // Hides every screen at once.
    ViewController* view = nullptr;
    TitleScreenController* titleScreen = nullptr;
    MainMenuScreenController* mainMenuScreen = nullptr;
    LevelScreenController* levelScreen = nullptr;
    LevelCompleteScreenController* levelCompleteScreen = nullptr;
    GameOverScreenController* gameOverScreen = nullptr;
    SettingsPanelController* settingsPanel = nullptr;
    // The general one.
    NotificationPanelController* notificationPanel = nullptr;
    // The one that offers to rate the game.
    NotificationPanelController* rateUsPanel = nullptr;
    FooterController* footer = nullptr;
    LoaderController* loader = nullptr;
    TransitionPanelController* transitionPanel = nullptr;
    // The touch panels under the board and behind it, where a swipe may start off the zeros.
    TouchPanelController* groundPanel = nullptr;
    TouchPanelController* backgroundPanel = nullptr;
};
