#pragma once

#include "play/play.h"
#include "rules/play_types.h"

namespace GameStates {

// Whether a tapped zero takes part in this play: the pool's zeros that the stage shown did not borrow are
// none of its zeros.
bool IsZeroOfPlay(ZeroID zeroID, const Play& play);

}  // namespace GameStates
