#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// Objects sit on one of 32 layers (GameObject::Layer); a mask holds one bit per layer.
namespace layers {

inline constexpr int Count = 32;
inline constexpr std::uint32_t Everything = 0xFFFFFFFFu;
inline constexpr std::uint32_t Nothing = 0u;

inline constexpr bool IsValid(int layer) { return layer >= 0 && layer < Count; }

// A layer outside 0…31 is in no mask: such an object is never hit and never touches anything.
inline constexpr bool InMask(int layer, std::uint32_t mask) {
    return IsValid(layer) && ((mask >> static_cast<unsigned>(layer)) & 1u) != 0u;
}

inline constexpr std::uint32_t MaskOf(std::initializer_list<int> layerList) {
    std::uint32_t mask = 0u;
    for (int layer : layerList)
        if (IsValid(layer)) mask |= 1u << static_cast<unsigned>(layer);
    return mask;
}

}  // namespace layers
}  // namespace engine
