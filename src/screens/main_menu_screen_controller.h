#pragma once

#include "engine/events/signal.h"
#include "ui/data_binding_behaviour.h"

namespace engine {
class Text;
}

class ButtonAnimationController;
class LevelSelectionPanelController;
class LivesPanelController;
struct LevelData;
struct Player;

// The pause and level-choice screen: the player's cherry total and lives, the level picker, and the
// settings, restart and continue buttons, which only report; the main-menu state decides.
class MainMenuScreenController : public DataBindingBehaviour {
public:
    using DataBindingBehaviour::Show;
    engine::EventSink<>& SettingsClicked() { return settingsClicked_; }
    engine::EventSink<>& RestartClicked() { return restartClicked_; }
    engine::EventSink<>& ContinueClicked() { return continueClicked_; }

    ButtonAnimationController* settingsButton = nullptr;
    ButtonAnimationController* restartButton = nullptr;
    ButtonAnimationController* continueButton = nullptr;
    engine::Text* cherriesText = nullptr;
    LivesPanelController* livesPanelController = nullptr;
    LevelSelectionPanelController* levelSelectionPanelController = nullptr;

    // Ends hidden, with the buttons wired and the picker set up.
    void Init() override;
    // The menu for `levelData` (the game's chosen level). The first call binds the lives balance of
    // `player`, for good: every later change of that balance redraws the lives panel within a frame.
    // `beingPlayed`: the menu is the pause menu of a play of this very level, which is not new to the
    // player even before its first result. The play button is off while the level is locked.
    void Show(const LevelData& levelData, const Player& player, bool beingPlayed);
    // Hides the menu and the picker.
    void Hide() override;

private:
    engine::Signal<> settingsClicked_;
    engine::Signal<> restartClicked_;
    engine::Signal<> continueClicked_;
};
