#include "flow/game_states/zero_tap.h"

#include "data/enum_names.h"

namespace GameStates {

std::optional<ZeroID> TappedZero(const TapData& tapData, const Play& play) {
    const std::optional<ZeroID> zeroID = FromString<ZeroID>(tapData.id);
    if (!zeroID || *zeroID == ZeroID::None) return std::nullopt;
    if (static_cast<std::size_t>(*zeroID) >= play.zeros.size()) return std::nullopt;
    return zeroID;
}

}  // namespace GameStates
