#pragma once

#include <glm/glm.hpp>

namespace engine {

// A colour as red, green, blue and opacity, each 0…1. Colours multiply component by component.
using Color = glm::vec4;

namespace colors {
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

}  // namespace engine
