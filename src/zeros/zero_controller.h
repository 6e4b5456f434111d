#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "board/zero_controller_interface.h"
#include "engine/effects/mesh_renderer.h"
#include "flow/base_behaviour_state_machine.h"
#include "input/touch_panel_controller.h"
#include "play/move_plan.h"
#include "play/play.h"
#include "play/zero.h"
#include "rules/direction.h"

class TileComponent;
class ZeroVFXController;

// One zero on the board: a machine whose states make it appear, rest, slide, ride translating tiles and end
// in an end point, on a hazard or melted. The rules decide where it goes and when it is lost; the
// controller carries that out with tweens, turns the zero its way and plays its sounds, and hands the look
// of each event to its effects controller. The title stage's zeros run on it too, outside any play.
class ZeroController : public BaseBehaviourStateMachine, public ZeroControllerInterface {
public:
    // A controller starts with a zero of its own and an empty play; the title stage's zeros keep them.
    Zero zero{ZeroID::Zero01};
    // Set in the scene. The body is a child whose local position rests at (0, 0, 0): the jump moves it,
    // the effects scale and tint it.
    engine::MeshRenderer* body = nullptr;
    TouchPanelController* touchPanelController = nullptr;
    ZeroVFXController* vfxController = nullptr;
    // The tile the zero rests on or slides to, a destination queued for its arrival, and the target before
    // the last change.
    TileComponent* targetTile = nullptr;
    TileComponent* nextTargetTile = nullptr;
    TileComponent* previousTargetTile = nullptr;
    // The legs after the swipe of the zero's last stroke, as the rules core resolved them.
    MovePlan plan;
    Play* play = &ownPlay;

    // Ends hidden, its effects prepared, on engine layer 4. The title stage calls it alone.
    void Init() override;
    // A zero of the game: its id names its touch panel ("Zero01").
    void Init(ZeroID id, Play& play);

    glm::vec3 Position() const override;
    TileComponent* TargetTile() const { return targetTile; }
    // Exactly on its target tile.
    bool IsInTargetPosition() const override;
    bool IsInEndPointPosition() const;
    // Closer to its target tile than two cells.
    bool IsNextToTargetPosition() const;
    bool IsInTranslation();
    // Where the slide under way goes; None at rest.
    Direction CurrentDirection() const;

    // Shows the zero on the tile, turned as the tile is, and drops it in.
    void Spawn(TileComponent* spawnTile);
    // Puts the zero on the tile at once (spawns, teleports).
    void MoveTo(TileComponent* tile);
    // Slides from wherever the zero is; a slide under way is abandoned for the new one.
    void ToMoveState(TileComponent* tile);
    // Queued for the zero's arrival, unless a tile at the same position is already queued.
    void SetNextTargetTile(TileComponent* tile);
    // Ends the zero's slide and turn where they are, without completing them.
    void Stop();
    void ToHazardState();
    // A zero already broken by a hazard does not also overheat.
    void ToOverheatState();
    void ToEndPointState();

protected:
    // The zero's copy of its position is refreshed after its state has run and again once the tweens have
    // moved it, so the rules never see where the zero stood a frame ago.
    void Update() override;
    void LateUpdate() override;
    // A hidden zero's slide and turn end with it.
    void OnDisable() override;

private:
    Play ownPlay;
};
