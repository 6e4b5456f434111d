#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/events/signal.h"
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
    engine::EventSink<>& PauseClicked() { return pauseClicked_; }
    // The hint button beside it, and the free restart a hint offers when the play cannot be won.
    engine::EventSink<>& HintClicked() { return hintClicked_; }
    engine::EventSink<>& HintRestartClicked() { return hintRestartClicked_; }
    // A search that takes longer than this shows on the button as thinking.
    static constexpr float kHintThinkingDelay = 0.3f;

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
    // The hint button and the price under it; the band that says "wait" round a countdown ring, or that
    // the play cannot be won, with the restart button.
    ButtonAnimationController* hintButton = nullptr;
    engine::Text* hintPriceText = nullptr;
    engine::GameObject* hintPanel = nullptr;
    engine::Text* hintMessageText = nullptr;
    engine::GameObject* hintCountdown = nullptr;
    engine::Image* hintRing = nullptr;
    engine::Text* hintSecondsText = nullptr;
    // The restart button with its label.
    engine::GameObject* hintRestart = nullptr;
    ButtonAnimationController* hintRestartButton = nullptr;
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

    // The hint button's price: "Free", the coins, or how many more coins the player needs.
    void ShowHintPrice(int price, int coinsNeeded);
    // A search under way: after kHintThinkingDelay the price gives way to "Thinking…".
    void ShowHintThinking();
    // "Wait" with a ring that runs down over `seconds`; the band goes when it is empty.
    void ShowHintWait(float seconds);
    // The play can no longer be won: says so, with the free restart.
    void ShowHintCannotBeWon();
    // Takes the band off and ends the thinking; the price stays.
    void HideHint();
    // What the hint band and button say now, as the player reads them; empty when they say nothing.
    std::string HintCaption() const;

protected:
    void Update() override;
    // Hidden before its title's time is up, the screen drops the title with the pending close: it never
    // lingers into the next showing.
    void OnDisable() override;

private:
    void ShowHealth();
    void ShowHintFrame();
    // The price comes back in place of "Thinking…".
    void EndThinking();

    const Play* play = nullptr;
    bool healthUrgent = false;
    float beat = 0.0f;
    std::string hintPrice;
    engine::Color hintPriceColor = engine::colors::White;
    // From the start of a search; negative while none runs.
    float thinkingSeconds = -1.0f;
    float waitLeft = 0.0f;
    float waitTotal = 0.0f;
    engine::Signal<> pauseClicked_;
    engine::Signal<> hintClicked_;
    engine::Signal<> hintRestartClicked_;
};
