#pragma once

#include <functional>
#include <vector>

#include "board/level_controller.h"
#include "engine/events/event.h"
#include "flow/base_behaviour_state_controller.h"
#include "flow/screens.h"

#include "data/level_data.h"
#include "flow/game.h"
#include "services/player_data_key.h"

class CameraController;
class GameController;
class StageController;
class ZeroController;
class ZerosControllerInterface;

namespace GameStates {

// The base of every game state: its references to the game controller, the model, the level and the
// screens, the back key, and what several states share: the door into a level, the quit question, the count
// of plays, the recording of a result and the rate-us reward.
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

    // The door transition into the selected level, unless the player lacks the level's cherries.
    void ToLevelInitState(std::function<void()> toNextState = {});
    // Closes an open notification without its actions, or else asks whether to leave the game.
    void Quit();
    void ShowQuitPanel();
    // One more play in this run and in the stored user data, which is saved.
    void IncreasePlayCount();
    // Records and saves the result of the play; `onComplete` runs once that has succeeded.
    void RecordPlay(std::function<void()> onComplete = {});
    // Opens the store page and remembers the rating; with a reward, adds lives.
    void OnRateUsButton(bool hasReward);
    void GrantLives(int amount);
    void ShowExtraLivesNotificationPanel();
    void ShowNoCollectablesPanel(const LevelData& levelData);

protected:
    // Listens to `event` until the state is left: RemoveListeners disconnects exactly these.
    template <typename Event, typename Listener>
    void Listen(Event& event, Listener listener) {
        connections.push_back(event.Connect(std::move(listener)));
    }
    void RemoveListeners() override;

    bool EscapeKeyWentDown() const;
    // Closes whatever the two notification panels show, without running any of its actions.
    void HideNotificationPanels();
    // A failed backend operation is logged with its message and otherwise ignored.
    static void LogFailure(const std::string& message);
    // Writes the record of `key` as it is now; a save that fails is logged, the same way for every caller.
    static void SavePlayerData(const PlayerData& data, PlayerDataKey key);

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
