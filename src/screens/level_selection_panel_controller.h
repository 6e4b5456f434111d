#pragma once

#include "engine/events/signal.h"
#include "rules/direction.h"
#include "ui/base_behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ButtonAnimationController;
struct LevelData;
struct Player;

// The level picker of the main menu: one level at a time, with its number, whether it can be started and
// how the player has done on it, up and down buttons, and a bar that shows how far into the game the level
// lies. It only shows and reports presses; the main-menu state steps the level and shows the picker again.
class LevelSelectionPanelController : public BaseBehaviour {
public:
    using BaseBehaviour::Show;
    // Up for the next level, Down for the previous one.
    engine::EventSink<Direction>& StepClicked() { return stepClicked_; }

    // The bar's fill at the first level.
    float baseFill = 0.2f;
    // Where the bar is heading.
    float currentFill = 0.2f;
    // How fast it gets there, as a lerp factor per second.
    float speedFill = 4.0f;
    engine::Image* fill = nullptr;
    ButtonAnimationController* upButton = nullptr;
    ButtonAnimationController* downButton = nullptr;
    engine::GameObject* displayNamePanel = nullptr;
    engine::Text* displayNameText = nullptr;
    engine::GameObject* cherriesPanel = nullptr;
    engine::Text* cherriesPanelText = nullptr;
    engine::GameObject* completePanel = nullptr;
    engine::GameObject* newPanel = nullptr;
    engine::GameObject* lockedPanel = nullptr;
    engine::GameObject* bottomPanel = nullptr;

    // Wires the buttons and starts the bar at `baseFill`.
    void Init() override;
    // Shows the picker for one level with the player's progress on it.
    // `beingPlayed`: a play of this level is under way, so it is not shown as new.
    void Show(const LevelData& levelData, const Player& player, bool beingPlayed = false);
    // Hides the six status parts.
    void HidePanels();

protected:
    // Eases the bar towards `currentFill`.
    void Update() override;

private:
    engine::Signal<Direction> stepClicked_;
};
