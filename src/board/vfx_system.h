#pragma once

#include <glm/vec3.hpp>

#include "rules/direction.h"
#include "ui/singleton_base_behaviour.h"

class Level;
class StagesController;
class ZeroControllerInterface;
class ZerosControllerInterface;

// Marks the cells a resting zero can be sent along: every tile of the four straight lines from it, up
// to the first gap, hidden tile, used trapdoor, end point or intersection. Its object also holds the
// effects that outlive what made them (a collectable's pick-up burst).
class VFXSystem : public SingletonBaseBehaviour<VFXSystem> {
public:
    StagesController* stagesController = nullptr;
    ZerosControllerInterface* zerosController = nullptr;
    Level* level = nullptr;
    // The markers of the present resting position are shown.
    bool inValidTilesRoutine = false;

    // The selected zero's controller; none while no zero is selected.
    ZeroControllerInterface* ZeroController() const;

    using SingletonBaseBehaviour<VFXSystem>::Show;
    // When a level is shown: no markers from an earlier play stay.
    void Show(StagesController& stages, ZerosControllerInterface& zeros, Level& shownLevel);
    // Every frame of a play: marks the lines once when the zero comes to rest, clears them all the first
    // frame it is no longer exactly on its tile.
    void ShowValidTiles();
    void HideValidTiles();

private:
    void MarkLine(Direction direction, const glm::vec3& from);
};
