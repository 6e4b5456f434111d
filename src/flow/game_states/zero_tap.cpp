#include "flow/game_states/zero_tap.h"

#include <cstddef>

namespace GameStates {

bool IsZeroOfPlay(ZeroID zeroID, const Play& play) {
    return zeroID != ZeroID::None && static_cast<std::size_t>(zeroID) < play.zeros.size();
}

}  // namespace GameStates
