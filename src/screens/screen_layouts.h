#pragma once

namespace engine {
class GameObject;
}

class GameOverScreenController;
class LevelCompleteScreenController;
class LevelScreenController;
class MainMenuScreenController;
class SettingsPanelController;
class TitleScreenController;

// The screens as the player sees them, each built under `parent` (an object covering the canvas) on a
// hidden root named after the screen, with its controller's every part set. The view controller's Init
// then sets each one up. Laid out for a 1080 × 1920 portrait canvas.
//
// The objects a player presses carry stable names: "Title.Play"; "Level.Pause"; "LevelComplete.MainMenu",
// "LevelComplete.TryAgain", "LevelComplete.Continue"; "GameOver.Home", "GameOver.TryAgain";
// "MainMenu.Settings", "MainMenu.Restart", "MainMenu.Continue", "MainMenu.Up", "MainMenu.Down";
// "Settings.Background", "Settings.Close", "Settings.Music.On", "Settings.Music.Off", "Settings.Sound.On",
// "Settings.Sound.Off", "Settings.Language.<language>", "Settings.RateUs", "Settings.Exit".
TitleScreenController& BuildTitleScreen(engine::GameObject& parent);
LevelScreenController& BuildLevelScreen(engine::GameObject& parent);
LevelCompleteScreenController& BuildLevelCompleteScreen(engine::GameObject& parent);
GameOverScreenController& BuildGameOverScreen(engine::GameObject& parent);
MainMenuScreenController& BuildMainMenuScreen(engine::GameObject& parent);
SettingsPanelController& BuildSettingsPanel(engine::GameObject& parent);

// How far down from the top of the canvas the level screen's bar reaches, in canvas units: the board is
// framed below it.
float LevelBarDepth();
