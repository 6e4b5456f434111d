#pragma once

#include <string>
#include <vector>

#include "engine/events/event.h"
#include "ui/data_binding_behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ButtonAnimationController;
class Level;
class StrokeGuideController;
class Play;

// The screen over the board while a level is played. Two faces: the level title, spelled out one letter per
// slot for a moment as the level begins, and the in-play bar with the cherries of this play, the chosen
// zero's health and a button back to the main menu. The button only reports; the play states decide.
class LevelScreenController : public DataBindingBehaviour {
public:
    using DataBindingBehaviour::Show;
    // The main-menu button of the in-play bar, after its press punch.
    static inline engine::Event<LevelScreenController> PauseButtonClickEvent;

    // How long the title shows as a level comes in through the door.
    static constexpr float kTitleTime = 1.2f;
    // The letter slots of the opening title: every level's name fits them in every language.
    static constexpr int kTitleLetterCount = 14;

    engine::GameObject* hud = nullptr;
    engine::Text* cherriesText = nullptr;
    ButtonAnimationController* mainMenuButton = nullptr;
    // One per letter of the title.
    std::vector<engine::Text*> titles;
    engine::GameObject* titlesPanel = nullptr;
    // The chosen zero's health as a bar and a figure; hidden while no zero is chosen. Below
    // Config::healthCountdownPercentage it turns red and beats, well before the zero breaks.
    engine::GameObject* healthPanel = nullptr;
    engine::Image* healthFill = nullptr;
    engine::Text* healthText = nullptr;
    // The first level's hand that draws the stroke over the zero.
    StrokeGuideController* strokeGuide = nullptr;

    // Ends hidden, with the title off and the button wired.
    void Init() override;
    // The in-play bar. The first call binds the cherries of `level`'s play and writes them; the one level
    // record and its play last the whole run, so later calls leave the writing to the binding.
    void Show(const Level& level);
    // The level's name as its board's sign shows it, character i in title slot i, for `time` seconds; slots
    // beyond a shorter name are hidden. The bar stays off until the next Show.
    void ShowTitle(const std::string& name, float time = kTitleTime);
    // Whether the health readout is in its urgent look.
    bool HealthIsUrgent() const { return healthUrgent; }

protected:
    void Update() override;
    // Hidden before its title's time is up, the screen drops the title with the pending close: it never
    // lingers into the next showing.
    void OnDisable() override;

private:
    void ShowHealth();

    const Play* play = nullptr;
    bool healthUrgent = false;
    float beat = 0.0f;
};
