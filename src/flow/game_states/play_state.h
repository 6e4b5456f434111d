#pragma once

#include "flow/game_states/base_play_state.h"
#include "input/swipe_data.h"
#include "rules/play_types.h"

namespace GameStates {

// The heart of the game: swipes move the selected zero, and every frame the rules of the board run for
// it, until it reaches an end point or the play is lost.
class PlayState : public BasePlayState {
public:
    void Enter() override;
    void Exit() override;
    void StateUpdate() override;

protected:
    void AddListeners() override;

private:
    // The selected zero and every broken one halt, and 0.6 s later the game is over; once per play.
    void ToGameOver();
    // Every active zero whose health has run out goes to its overheat state.
    void OverheatMeltedZeros();
    ZeroController* ZeroControllerOf(const Zero& zero) const;
    void OnTouchPanelSwipeEvent(const SwipeData& swipeData);
    void OnZeroTapped(ZeroID zeroID);
    void OnHazardZeroTriggerEnterEvent(HazardType hazardType);
    void OnCollectableTriggerEnterEvent(CollectableID collectableID, CollectableType collectableType);
    // Steps 3 and 4 of the frame: an arrow tile pushes the zero on, the tile ahead carries it.
    void ApplyArrowTile();
    void ApplyTileAhead();
    // The selected zero stands on a tile of this kind.
    bool CurrentTileIs(TileType type) const;
    // On the first level, until the player's first stroke, a hand draws a stroke over the zero.
    void ShowStrokeGuide();
    // The first stroke: the hand goes, and the player's settings keep that it has been seen.
    void EndStrokeGuide();

    // From the moment the lost play was noticed until a new play begins.
    bool isInGameOver = false;
    // The session's play count of the play whose game over has been scheduled; -1 before any.
    int gameOverPlayCount = -1;
};

}  // namespace GameStates
