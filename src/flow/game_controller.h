#pragma once

class DataSystem;

#include <memory>
#include <string>

#include "engine/events/event.h"
#include "flow/base_behaviour_state_machine.h"
#include "flow/game.h"
#include "flow/game_state.h"
#include "flow/screens.h"

class LevelController;
class TouchPanelController;
class ViewController;

// The game's entry point: made with the scene, it builds the model, sets up the interface and the level
// objects and starts the game states in InitState. Every frame it hands on to the current game state.
class GameController : public BaseBehaviourStateMachine {
public:
    // Set by the scene before the controller's object is first shown.
    ViewController* viewController = nullptr;
    LevelController* levelController = nullptr;
    // The panels under the board and behind it, where a swipe may start off the zeros.
    TouchPanelController* groundPanel = nullptr;
    TouchPanelController* backgroundPanel = nullptr;

    // The model root, made at creation and kept for the whole run; none before creation.
    Game& GetGame() { return *game; }
    // Gathered at creation, once the interface is set up.
    Screens& GetScreens() { return screens; }
    bool HasGame() const { return game != nullptr; }

    using BaseBehaviourStateMachine::To;
    // A covered change of level: hands the request to the transition state it names and enters it.
    void To(const TransitionGameState& transitionGameState);
    // Back to the state before the current one; for the scene's own controls, no game flow calls it.
    void ToPreviousState();

protected:
    void Awake() override;
    // Paused or resumed alike: a player still in their first session may be leaving.
    void OnApplicationPause(bool paused) override;

private:
    // Logged, and the application ends: there is no game to play.
    static void CannotStart(const std::string& reason);
    // Logs every level whose camera corners would never let the camera show its board; false if any.
    bool CheckCameraBounds(const DataSystem& dataSystem) const;

    std::unique_ptr<Game> game;
    Screens screens;
    // Balances shown from changes not yet sent are put right as soon as the backend refuses one.
    engine::ScopedConnection balanceCorrected;
};
