#pragma once

#include <glm/vec3.hpp>

#include "play/play.h"
#include "rules/direction.h"

class StageController;
class TileComponent;
class ZeroController;

// Where a stroke takes the zero. A swipe sends the selected zero in a straight line until an end point, an
// intersection or an arrow tile stops it, or until the next cell is a gap, a hidden tile, a used trapdoor
// or another zero; the rules core resolves the whole move on the stroke (`ResolveMove`), the zero's
// controller slides the swipe and keeps the legs after it (`ZeroController::plan`) for its arrivals.
namespace movement {

// A swipe while the zero is not on an intersection. The move is worked out from the tile the zero rests on
// or is already sliding to; a moving zero takes it up at once when it slides into an arrow pointing its way
// and is swiped that way, queues it when it slides into such an arrow or is less than two cells from its
// target, and drops it otherwise, and always when it slides onto a shuttle.
void Move(Direction direction, const Play& play, ZeroController& zeroController,
          const StageController& stageController);
// A swipe while the zero is on an intersection: it settles on it, then leaves the swiped way.
void MoveFromIntersection(Direction direction, const Play& play, ZeroController& zeroController,
                          const StageController& stageController);
// Every frame while the zero is on an arrow tile: it pushes once per arrival, the push its move's plan
// holds, or the one the board read now gives where the plan has none.
void MoveAuto(const Play& play, ZeroController& zeroController, const StageController& stageController);
// Where the zero resting on `tile` is teleported to, when the rules core's next leg from there is a
// teleport (the move's plan says so, or the board read now where it has none): the tile's Static child,
// unless the zero has just come from there, another zero stands there or it has vanished. None when the
// zero stays.
TileComponent* TeleportDestination(const Play& play, ZeroController& zeroController,
                                   const StageController& stageController, const TileComponent& tile);
// The zero rests on an arrow that sends it nowhere (its first cell blocks, or it has had its push), with no
// platform still to come: the player may slide it away like from any other tile.
bool IsFreeOnArrow(const Play& play, const ZeroController& zeroController,
                   const StageController& stageController);

}  // namespace movement
