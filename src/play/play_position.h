#pragma once

#include <optional>

#include "solver/solver.h"

class Play;
class StageController;

// The play as it stands in the scene, as the hint search takes it: every zero's cell, health and whether
// it has been swiped or is home, the zero chosen, the one-shot tiles used and the vanishing tiles gone,
// the shuttles at their other end and the platforms in their place, the cherries taken, and the delayed
// hazards a zero has lit that are yet to come on or go out. The board's tile
// i is the stage file's tile i, as the stage was built from it. `stageSeconds` is the time since the stage
// was shown, by which its blinking tiles and turning arrows keep their rhythm.
// None while the play is between two rests: a zero, a shuttle or a platform on its way between cells.
std::optional<PlayPosition> ReadPlayPosition(const StageController& stage, const Play& play,
                                             double stageSeconds);
