#pragma once

#include <vector>

#include "engine/events/signal.h"
#include "ui/base_behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ButtonAnimationController;
class Level;
struct Player;

// The screen of a won level: the balances, the coins earned and one cherry per cherry collected in this
// play, and three buttons that only report; the level-complete state decides what follows.
class LevelCompleteScreenController : public BaseBehaviour {
public:
    using BaseBehaviour::Show;
    engine::EventSink<>& MainMenuClicked() { return mainMenuClicked_; }
    engine::EventSink<>& TryAgainClicked() { return tryAgainClicked_; }
    engine::EventSink<>& ContinueClicked() { return continueClicked_; }

    engine::Text* playerCoinsText = nullptr;
    engine::Text* playerLivesText = nullptr;
    // At least Config::cherriesPerStage icons.
    std::vector<engine::GameObject*> playCherriesImages;
    engine::Text* playCoinsText = nullptr;
    // What a hint costs, beside the coins earned: what the coins are for.
    engine::Text* hintCostText = nullptr;
    ButtonAnimationController* mainMenuButton = nullptr;
    ButtonAnimationController* tryAgainButton = nullptr;
    ButtonAnimationController* continueButton = nullptr;

    // Ends hidden, with each button wired to its event.
    void Init() override;
    // Fills the screen once and shows it. The level-complete state credits the play's coins first, so the
    // coin balance shown includes them.
    void Show(const Player& player, const Level& level);

private:
    engine::Signal<> mainMenuClicked_;
    engine::Signal<> tryAgainClicked_;
    engine::Signal<> continueClicked_;
};
