#pragma once

#include <vector>

#include "board/level_controller.h"
#include "engine/events/event.h"
#include "flow/base_behaviour_state_controller.h"
#include "flow/game.h"
#include "flow/screens.h"

class CameraController;
class GameController;
class StageController;
class ZeroController;
class ZerosControllerInterface;

namespace GameStates {

// The base of every game state: its references to the game controller, the model, the level and the
// screens, the back key, and listening until the state is left. What several states share (the door into
// a level, the quit question, the records of a play) are functions of their own, in flow/panel_flows/.
class GameStateBase : public BaseBehaviourStateController {
public:
    // Takes the references from the game controller on this object. Leaves the object as it is: the game
    // controller's object stays shown for the whole run.
    void Init() override;
    // Gathers the references at the first entry, then subscribes.
    void Enter() override;
    void Exit() override;
    // Every frame: the back key.
    void StateUpdate() override;
    virtual void OnEscapeKeyDownEvent() {}

protected:
    // Listens to `event` until the state is left: RemoveListeners disconnects exactly these.
    template <typename Event, typename Listener>
    void Listen(Event& event, Listener listener) {
        connections.push_back(event.Connect(std::move(listener)));
    }
    void RemoveListeners() override;

    bool EscapeKeyWentDown() const;

    // Read at each use.
    Level& level() const;
    Play& play() const;
    StageController* stageController() const;
    ZerosControllerInterface* zerosController() const;
    // The selected zero's controller; none while no zero is selected.
    ZeroController* zeroController() const;
    CameraController* cameraController() const;
    // Every screen and panel; a state reaches only those it uses.
    Screens& screens() const { return *screens_; }

    GameController* gameController = nullptr;
    Game* game = nullptr;
    LevelController* levelController = nullptr;

private:
    Screens* screens_ = nullptr;
    // Scoped, so a state that is still current when its scene ends takes its listeners with it: the
    // hazards' and pick-ups' events are class-wide and outlive the scene.
    std::vector<engine::ScopedConnection> connections;
};

}  // namespace GameStates
