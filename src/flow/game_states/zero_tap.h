#pragma once

#include <optional>

#include "input/tap_data.h"
#include "play/play.h"
#include "rules/play_types.h"

namespace GameStates {

// The zero of this play that a tap names: the panel of each zero carries its zero's name. None for the
// background, the ground, or a name that is no zero of this play.
std::optional<ZeroID> TappedZero(const TapData& tapData, const Play& play);

}  // namespace GameStates
