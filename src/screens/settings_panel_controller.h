#pragma once

#include <string>
#include <vector>

#include "engine/events/signal.h"
#include "ui/base_behaviour.h"

namespace engine {
class Button;
}

class ButtonAnimationController;
class LanguagePanelController;
class ToggleGroupController;
struct PlayerSettingsData;

// Music and sound effects on or off, the language, rating the game and leaving it. The panel only reports
// the player's choices; the settings state applies them and saves the settings when the panel closes.
class SettingsPanelController : public BaseBehaviour {
public:
    // The close button, or a tap on the background.
    engine::EventSink<>& CloseClicked() { return closeClicked_; }
    // 0 = on, 1 = off.
    engine::EventSink<int>& MusicToggled() { return musicToggled_; }
    // 0 = on, 1 = off.
    engine::EventSink<int>& SoundToggled() { return soundToggled_; }
    engine::EventSink<>& RateUsClicked() { return rateUsClicked_; }
    engine::EventSink<>& ExitGameClicked() { return exitGameClicked_; }

    engine::Button* background = nullptr;
    ButtonAnimationController* closeButton = nullptr;
    LanguagePanelController* languagePanelController = nullptr;
    ToggleGroupController* musicToggleGroupController = nullptr;
    ToggleGroupController* sfxToggleGroupController = nullptr;
    engine::Button* rateUsButton = nullptr;
    engine::Button* exitGameButton = nullptr;

    // Ends hidden, with every button and group wired to its event.
    void Init() override;
    // After the login: keeps the player's settings and builds one button per language.
    void Init(const std::vector<std::string>& languages, PlayerSettingsData& settings);
    // Shows the panel with the settings as they are: the current language's button left out, and each
    // toggle group on its choice, which reports that choice again.
    void Show() override;

private:
    PlayerSettingsData* playerSettingsData = nullptr;
    engine::Signal<> closeClicked_;
    engine::Signal<int> musicToggled_;
    engine::Signal<int> soundToggled_;
    engine::Signal<> rateUsClicked_;
    engine::Signal<> exitGameClicked_;
};
