#pragma once

#include <ostream>

#include <glm/vec3.hpp>

// Failed expectations show vectors as (x, y, z) rather than as bytes.
namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm
